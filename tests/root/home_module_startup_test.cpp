// The home area after start-up: the ports it fills for the areas below it
// are whole, whichever installer runs after its module.

#include <gtest/gtest.h>

#include "home/search/sky_objects/ports.h"
#include "home/sky_search/ports.h"
#include "planning/ephemeris/ports.h"
#include "support/app_start_fixture.h"

namespace orvane::root {
namespace {

class HomeModuleStartupTest : public orvane::testing::AppStartTest {};

TEST_F(HomeModuleStartupTest, TheEphemerisPageAndTheSearchesHaveWhatTheHomeScreenGives) {
  settle();
  const planning::EphemerisPageHooks& hooks = planning::ephemerisPageHooksPort.get();
  EXPECT_TRUE(hooks.addTourAnchor && hooks.removeTourAnchor && hooks.prefetchEclipseFiles);
  EXPECT_TRUE(hooks.mapViewSize && hooks.mapViewOrigin && hooks.viewPixelRatio);
  EXPECT_TRUE(hooks.buildSkySearchResults && hooks.skySearchHoldsResults && hooks.skySearchActive &&
              hooks.skySearchRun && hooks.skySearchChanges != nullptr);
  // The landmark plans add theirs beside the home screen's.
  EXPECT_TRUE(hooks.openServerPlans);
  EXPECT_TRUE(home::skySearchPort.get().chooseYears);
  const home::SkyObjectSearchCataloguePort& catalogue = home::skyObjectSearchCataloguePort.get();
  EXPECT_TRUE(catalogue.loadAsteroidCatalogue && catalogue.loadCometElements && catalogue.names);
}

}  // namespace
}  // namespace orvane::root
