/*
 * Checks which aurora overlay is on the home map as its switch and the planning time change, and
 * how the yearly atlas layers form their ids and URLs. The tests change the switch or the time,
 * call a refresh function and then read the controller's overlays. Switch, planning time and
 * controller are shared by the whole process, so TearDown puts them back.
 */
#include "home/night_sky/night_sky_overlays.h"

#include <gtest/gtest.h>

#include "common/context/planning_context.h"
#include "home/night_sky/core/night_sky_tiles.h"
#include "map/overlays/home_map_controller.h"
#include "platform/core/preferences.h"
#include "support/scoped_port_fill.h"

namespace orvane::home {
namespace {


class NightSkyOverlaysTest : public ::testing::Test {
 protected:
  // The refresh must follow the switch change, as it is what takes the installed overlay off and
  // clears its id.
  void TearDown() override {
    auroraLayerSwitch().setValue(false);
    refreshAuroraOverlay();
    common::PlanningContext::instance().applyPlanningTime(std::nullopt);
    map::HomeMapController::instance().resetForTesting();
  }

  static void pinPlanningTime(std::int64_t ms) {
    common::PlanningContext::instance().applyPlanningTime(base::DateTime::fromMillisecondsSinceEpoch(ms, true));
  }
};

TEST_F(NightSkyOverlaysTest, AuroraOverlayFollowsItsSwitchAndTimeSlot) {
  int built = 0;
  // Counting the builds reveals a needless rebuild even when the overlay's id stays the same.
  const testing::ScopedPortFill fill(nightSkyAuroraPort, [&built](NightSkyAuroraPort& port) {
    port.buildAuroraOverlay = [&built](std::string id) {
      ++built;
      return map::TileOverlay{.id = std::move(id), .tileSize = 256, .opacity = 0.5, .zIndex = -8};
    };
  });
  // A live reference, so the later checks see the current overlays without fetching them again.
  const auto& overlays = map::HomeMapController::instance().tileOverlays();

  refreshAuroraOverlayIfStale();  // switched off: nothing
  EXPECT_TRUE(overlays.empty());

  auroraLayerSwitch().setValue(true);
  refreshAuroraOverlay();
  ASSERT_TRUE(installedAuroraOverlayId());
  EXPECT_TRUE(installedAuroraOverlayId()->starts_with("aurora_live_"));
  EXPECT_EQ(overlays.size(), 1u);

  const std::int64_t slot = 30 * 60'000;
  // Rounds now down to a half-hour boundary and goes 48 slots, or 24 hours, ahead. If now is 100.4
  // slots, later is 148 slots exactly.
  const std::int64_t later = (base::DateTime::now().millisecondsSinceEpoch() / slot + 48) * slot;
  pinPlanningTime(later);
  refreshAuroraOverlayIfStale();
  const std::string arc = "aurora_arc_" + std::to_string(later / slot);
  EXPECT_EQ(installedAuroraOverlayId(), arc);
  // Still one: the arc overlay replaced the live one instead of joining it.
  EXPECT_EQ(overlays.size(), 1u);
  EXPECT_TRUE(overlays.contains(arc));

  const int builds = built;
  // later sits on a slot boundary, so 20 minutes more gives the same slot number and nothing may
  // be rebuilt.
  pinPlanningTime(later + 20 * 60'000);  // same half hour
  refreshAuroraOverlayIfStale();
  EXPECT_EQ(built, builds);

  auroraLayerSwitch().setValue(false);
  refreshAuroraOverlay();
  EXPECT_FALSE(installedAuroraOverlayId());
  EXPECT_TRUE(overlays.empty());
}

TEST_F(NightSkyOverlaysTest, WithoutAuroraTilesNoOverlayIsInstalled) {
  auroraLayerSwitch().setValue(true);
  // No port is filled in this test, so the switch alone must not install anything.
  refreshAuroraOverlay();
  EXPECT_FALSE(installedAuroraOverlayId());
  EXPECT_TRUE(map::HomeMapController::instance().tileOverlays().empty());
}

TEST_F(NightSkyOverlaysTest, YearlyAtlasOverlays) {
  platform::Preferences::instance().setString(kLightPollutionHostKey, "https://tiles.example/");
  platform::Preferences::instance().setString(kLightPollutionAccessKeyKey, "ABCDEFGH12345678");
  const map::TileOverlay lights = nightLightsOverlay(2019);
  EXPECT_EQ(lights.id, "visible_infrared_2019");
  EXPECT_EQ(lights.urlTemplate,
            "https://tiles.example/tiles/tms/1.0.0/PostGIS:VIIRS_2019@EPSG:900913@png/{z}/{x}/{y}.png"
            "?flipY=true&key=ABCDEFGH12345678");
  EXPECT_EQ(lights.maxNativeZoom, 16);
  EXPECT_EQ(lights.opacity, 0.45);
  EXPECT_EQ(lights.zIndex, -9);
  pinPlanningTime(base::DateTime::utc(2022, 6, 1).millisecondsSinceEpoch());
  // With the planning time in 2022, the argument 2011 still yields the 2022 layer.
  EXPECT_EQ(lightPollutionOverlay(2011).id, "light_pollution_2022");
  // The arguments are x, y, zoom but the path is zoom/x/y, so 3, 4, 5 becomes 5/3/4. y is not
  // flipped here; the query asks the server for that.
  EXPECT_EQ(lightPollutionTileUrl("SB_2022", 3, 4, 5),
            "https://tiles.example/tiles/tms/1.0.0/PostGIS:SB_2022@EPSG:900913@png/5/3/4.png"
            "?flipY=true&key=ABCDEFGH12345678");
}

}  // namespace
}  // namespace orvane::home
