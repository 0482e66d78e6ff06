/*
 * Checks that map switches are loaded from the preference store once, and that setting one writes
 * to the store and tells listeners only when the value changes. The switches are shared by the
 * whole process, so the fixture resets them before and after each test.
 */
#include <gtest/gtest.h>

#include "map/state/map_preferences.h"
#include "platform/core/preferences.h"

namespace orvane::map {
namespace {

class MapPreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override { resetMapPreferencesForTesting(); }
  void TearDown() override { resetMapPreferencesForTesting(); }
};

TEST_F(MapPreferencesTest, LoadingReadsStoredSwitchesOnceAndKeepsDefaultsForTheRest) {
  auto& store = platform::Preferences::instance();
  store.setBool("PREF_MAP_SCALE_BAR", true);
  store.setBool("PREF_MAP_TILT_GESTURE", false);
  loadMapPreferences();
  MapPreferences& prefs = mapPreferences();
  EXPECT_TRUE(prefs.scaleBar.value());
  EXPECT_FALSE(prefs.tiltGesture.value());
  EXPECT_TRUE(prefs.quickZoomButtons.value());
  EXPECT_FALSE(prefs.indoor.value());
  EXPECT_EQ(prefs.all().size(), 11u);

  // The store now disagrees with the loaded switch, so a load that read it again would turn
  // scaleBar off.
  store.setBool("PREF_MAP_SCALE_BAR", false);
  loadMapPreferences();
  EXPECT_TRUE(prefs.scaleBar.value()) << "a second load does nothing";
}

TEST_F(MapPreferencesTest, SettingStoresOnlyAChange) {
  MapPreferences& prefs = mapPreferences();
  int notified = 0;
  auto listener = prefs.rotateGesture.addListener([&] { ++notified; });
  // rotateGesture is already true by default, so this is no change: no listener runs and the key
  // stays absent from the store.
  setMapPreference(prefs.rotateGesture, true);
  EXPECT_EQ(notified, 0);
  EXPECT_EQ(platform::Preferences::instance().getBool("PREF_MAP_ROTATE_GESTURE"), std::nullopt);
  setMapPreference(prefs.rotateGesture, false);
  EXPECT_EQ(notified, 1);
  EXPECT_EQ(platform::Preferences::instance().getBool("PREF_MAP_ROTATE_GESTURE"), false);
}

}  // namespace
}  // namespace orvane::map
