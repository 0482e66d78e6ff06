/*
 * Runs three start-up registrations, then reads three ports to check that a shower's code or table
 * record turns into its name in the asked language. The registrations come first because the ports
 * are shared by the process and the checks read what was installed there.
 */
#include <gtest/gtest.h>

#include "home/search/sky_objects/ports.h"
#include "home/search/sky_objects/sky_object_search_registration.h"
#include "planning/ephemeris/astro/ports.h"
#include "planning/meteors/core/meteor_shower.h"
#include "planning/planning_module.h"
#include "root/startup/planning_to_viewfinder.h"
#include "viewfinder/overlays/core/meteor_radiant_labels.h"
#include "viewfinder/overlays/ports.h"

namespace orvane::root {
namespace {

// The overlay, the Astro tab and the sky search name showers in the
// interface's language once start-up has installed their providers.
TEST(MeteorShowerNamesInstallTest, EveryViewGetsTheLocalisedNames) {
  planning::registerPlanningModule();
  connectPlanningToViewfinder();
  home::registerSkyObjectSearchCatalogue();
  const auto& overlay = viewfinder::overlaysMeteorShowersPort.get();
  ASSERT_TRUE(overlay.meteorShowerNames);
  // A language tag with a region, de_AT, still has to give the German name.
  EXPECT_EQ(viewfinder::meteorShowerName(overlay.meteorShowerNames(), "de_AT", "PER"), "Perseiden");
  const auto& astro = planning::astroTabFeaturesPort.get();
  ASSERT_TRUE(astro.meteorShowerName);
  EXPECT_EQ(astro.meteorShowerName("GEM", "fr"), "Géminides");
  const home::SkySearchNames names = home::skyObjectSearchCataloguePort.get().names();
  // The expected name belongs to the table's first record, so putting another shower in front of
  // it breaks this check.
  EXPECT_EQ(names.meteorShowerNameFor(planning::meteorShowerTable().front(), "ja"), "しぶんぎ座流星群");
}

}  // namespace
}  // namespace orvane::root
