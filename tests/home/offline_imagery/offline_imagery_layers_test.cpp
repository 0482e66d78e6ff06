/*
 * Checks when the offline satellite and labels overlays are on the home map. The satellite overlay
 * depends on the offline switch alone, the labels also on the roads setting.
 * setOfflineImageryEnabled applies the switch itself, while roads changes arrive through the
 * listener registered in SetUp.
 */
#include "home/offline_imagery/offline_imagery_layers.h"

#include <gtest/gtest.h>

#include "map/state/home_map_controller.h"
#include "map/state/map_preferences.h"

namespace orvane::home {
namespace {

class OfflineImageryLayersTest : public ::testing::Test {
 protected:
  // Offline is off and roads are on before the listener starts, so each test begins with no
  // overlays.
  void SetUp() override {
    map::HomeMapController::instance().resetForTesting();
    setOfflineImageryEnabled(false);
    map::mapPreferences().satelliteRoads.setValue(true);
    roads_ = followSatelliteRoadsSetting();
  }
  // The listener goes first, so that restoring the settings no longer reaches the overlays.
  void TearDown() override {
    roads_.remove();
    setOfflineImageryEnabled(false);
    map::mapPreferences().satelliteRoads.setValue(true);
    map::HomeMapController::instance().resetForTesting();
  }
  static bool shown(const char* id) { return map::homeMapItems().tileOverlays().contains(id); }

  platform::ListenerHandle roads_;
};

TEST_F(OfflineImageryLayersTest, OverlaysFollowTheSwitchAndTheRoadsSetting) {
  setOfflineImageryEnabled(true);
  ASSERT_TRUE(shown(kOfflineSatelliteOverlayId));
  ASSERT_TRUE(shown(kOfflineLabelsOverlayId));
  const auto& overlays = map::homeMapItems().tileOverlays();
  // The labels have the higher zIndex and so lie over the opaque satellite tiles.
  EXPECT_EQ(overlays.at(kOfflineSatelliteOverlayId).zIndex, -9);
  EXPECT_EQ(overlays.at(kOfflineLabelsOverlayId).zIndex, -8);
  EXPECT_EQ(overlays.at(kOfflineSatelliteOverlayId).opacity, 1);

  // Nothing but the listener can take the labels away here.
  map::mapPreferences().satelliteRoads.setValue(false);
  EXPECT_TRUE(shown(kOfflineSatelliteOverlayId));
  EXPECT_FALSE(shown(kOfflineLabelsOverlayId));
  map::mapPreferences().satelliteRoads.setValue(true);
  EXPECT_TRUE(shown(kOfflineLabelsOverlayId));

  // Back online: both go.
  setOfflineImageryEnabled(false);
  EXPECT_FALSE(shown(kOfflineSatelliteOverlayId));
  EXPECT_FALSE(shown(kOfflineLabelsOverlayId));
}

TEST_F(OfflineImageryLayersTest, TheRoadsSettingAloneNeverTurnsTheOverlaysOn) {
  // Goes off and on again so that the value really changes while offline is off.
  map::mapPreferences().satelliteRoads.setValue(false);
  map::mapPreferences().satelliteRoads.setValue(true);
  EXPECT_FALSE(shown(kOfflineSatelliteOverlayId));
  EXPECT_FALSE(shown(kOfflineLabelsOverlayId));
  // An unchanged value applies nothing: an overlay removed meanwhile stays away.
  setOfflineImageryEnabled(true);
  // The switch compares with its own last value, not with what is on the map.
  map::homeMapItems().removeTileOverlay(kOfflineSatelliteOverlayId);
  setOfflineImageryEnabled(true);
  EXPECT_FALSE(shown(kOfflineSatelliteOverlayId));
}

}  // namespace
}  // namespace orvane::home
