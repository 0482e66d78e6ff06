#include <gtest/gtest.h>

#include "home/search/sky_objects/core/sky_hit_text.h"
#include "home/search/sky_objects/ports.h"
#include "home/search/sky_objects/sky_object_search_registration.h"

namespace orvane::root {
namespace {

// The sky search titles deep-sky objects by their name-table text in the
// interface's language once start-up has installed the names.
TEST(DeepSkyNamesInstallTest, SearchHitsOfDeepSkyObjectsReadInTheInterfaceLanguage) {
  home::registerSkyObjectSearchCatalogue();
  const home::SkySearchNames names = home::skyObjectSearchCataloguePort.get().names();
  home::SkyObjectHit orion;
  orion.deepSkyObject = common::DeepSkyObject{.id = "NGC1976", .aliases = {"M42", "Orion Nebula"}, .type = "HII"};
  EXPECT_EQ(home::skyTargetDisplayName(orion, "zh_Hant_TW", names), "獵戶座大星雲");
  EXPECT_EQ(home::skyTargetDisplayName(orion, "de_DE", names), "Great Nebula in Orion");
  home::SkyObjectHit pleiades;
  pleiades.deepSkyObject = common::DeepSkyObject{.id = "Mel022", .aliases = {"M45"}, .type = "OCl"};
  EXPECT_EQ(home::skyTargetDisplayName(pleiades, "zh", names), "昴星团");
}

}  // namespace
}  // namespace orvane::root
