/*
 * Checks how the map's display switches, layer flags and last camera are stored and read back.
 * Tests write raw keys, run a load or restore function and read the shared values, or go the other
 * way through a setter and look at the store. Camera tests pass a HomeMapCameraReading to
 * saveHomeMapCamera and get it back as a pending move. restoreHomeMapSettings ties these together:
 * it loads the settings once and from then on saves the camera when it changes.
 */
#include <gtest/gtest.h>

#include "layers_fixture.h"
#include "map/state/home_map_camera.h"
#include "map/surface/home_map_camera_persistence.h"
#include "map/surface/overlay_switch_actions.h"

namespace orvane::map {
namespace {

class MapDisplayPreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::resetMapLayerState(); }
  void TearDown() override { testing::resetMapLayerState(); }
  platform::Preferences& store = platform::Preferences::instance();
};

TEST_F(MapDisplayPreferencesTest, KeysComeInTheirOrderWithTheirSwitches) {
  const auto keys = mapDisplayPreferenceKeys();
  ASSERT_EQ(keys.size(), 11u);
  EXPECT_EQ(keys.front().first, "PREF_MAP_MY_LOCATION");
  EXPECT_EQ(keys.back().first, "PREF_MAP_LONG_PRESS_DRAG_MARKER");
  // Catches a key paired with another key's switch, which the size and the two ends would not
  // show.
  for (const auto& [key, preference] : keys) EXPECT_EQ(preference->key(), key);
}

TEST_F(MapDisplayPreferencesTest, TheAppearanceReadsUnknownNamesAsLight) {
  struct Case {
    std::optional<std::string> stored;
    HomeMapAppearance expected;
  };
  // Names are matched with their case, so "Dark" is not dark, and automatic is stored as "auto".
  const Case cases[] = {{std::nullopt, HomeMapAppearance::light},
                        {"auto", HomeMapAppearance::automatic},
                        {"dark", HomeMapAppearance::dark},
                        {"sepia", HomeMapAppearance::light},
                        {"Dark", HomeMapAppearance::light}};
  for (const Case& c : cases) {
    resetMapPreferencesForTesting();
    // Starts from dark, so light for a missing or unknown name must come from the load and not
    // from a value left alone.
    mapStandardAppearance().setValue(HomeMapAppearance::dark);
    if (c.stored) store.setString(kPrefMapStandardAppearance, *c.stored);
    else store.remove(kPrefMapStandardAppearance);
    loadMapPreferences();
    EXPECT_EQ(mapStandardAppearance().value(), c.expected) << c.stored.value_or("(none)");
  }
  setMapAppearance(HomeMapAppearance::automatic);
  EXPECT_EQ(store.getString(kPrefMapStandardAppearance), "auto");
}

TEST_F(MapDisplayPreferencesTest, LayerFlagsRestoreWithTheirDerivedDefaults) {
  // No Sun key of its own is stored here, so the Sun takes false from this shared switch; the Moon
  // has its own key and keeps true.
  store.setBool(kPrefHomeMapEphemerisOverlay, false);
  store.setBool("PREF_HOME_MAP_MOON_OVERLAY", true);
  // One band besides "none" is enough to turn the camera clouds on; "none" alone, stored further
  // down, turns them off.
  store.setString(kPrefHomeMapCameraCloudBand, "none,high");
  store.setBool("PREF_HOME_MAP_LIGHT_POLLUTION", true);
  store.setBool("PREF_HOME_MAP_VISIBLE_INFRARED", true);
  store.setString(kPrefHomeMapRiseSetIndicator, "linesOnly");
  store.setString(kPrefHomeMapPlansRange, "nextYear");
  store.setString(kPrefHomeMapPlansScope, "everything");
  restoreHomeMapLayerFlags();
  HomeMapLayerFlags& flags = homeMapLayerFlags();
  EXPECT_FALSE(flags.sun.value()) << "the older shared switch gives the Sun's default";
  EXPECT_TRUE(flags.moon.value()) << "a stored Moon switch wins";
  EXPECT_TRUE(flags.cameraClouds.value());
  EXPECT_FALSE(flags.lightPollution.value()) << "visible infrared excludes light pollution";
  EXPECT_TRUE(flags.visibleInfrared.value());
  EXPECT_EQ(flags.riseSetIndicator.value(), HomeMapRiseSetIndicator::linesOnly);
  EXPECT_EQ(flags.plansRange.value(), HomeMapPlansRange::nextYear);
  EXPECT_EQ(flags.plansScope.value(), HomeMapPlansScope::currentFolder);
  EXPECT_TRUE(flags.cameraFan.value());

  // Unlike restoreHomeMapSettings, this restore reads the store again on a second call.
  store.setString(kPrefHomeMapCameraCloudBand, "none");
  restoreHomeMapLayerFlags();
  EXPECT_FALSE(flags.cameraClouds.value());
}

TEST_F(MapDisplayPreferencesTest, LightPollutionAndVisibleInfraredTurnEachOtherOff) {
  // Infrared goes on first, so that turning light pollution on has something to turn off. Both new
  // values are stored too, so a later restore does not find the two switches on together.
  setVisibleInfraredLayer(true);
  setLightPollutionLayer(true);
  HomeMapLayerFlags& flags = homeMapLayerFlags();
  EXPECT_TRUE(flags.lightPollution.value());
  EXPECT_FALSE(flags.visibleInfrared.value());
  EXPECT_EQ(store.getBool("PREF_HOME_MAP_VISIBLE_INFRARED"), false);
  EXPECT_EQ(store.getBool("PREF_HOME_MAP_LIGHT_POLLUTION"), true);
}

TEST_F(MapDisplayPreferencesTest, TheMapOptionWatchFiresForTheSwitchesThatRebuildTheMap) {
  int fired = 0;
  platform::ListenerHandle handle = mapOptionsChanged().addListener([&fired] { ++fired; });
  MapPreferences& preferences = mapPreferences();
  setMapPreference(preferences.scaleBar, true);
  setMapPreference(preferences.tiltGesture, false);
  // The count is read with no drain in between, so the listener has to run inside
  // setMapPreference.
  EXPECT_EQ(fired, 2);
  setMapPreference(preferences.myLocation, false);
  setMapPreference(preferences.models, false);
  EXPECT_EQ(fired, 2) << "switches the raster map does not draw";
  // The listener holds a reference to the local counter, so it must be gone before the counter is.
  // The indoor change then shows that the removal took effect.
  handle.remove();
  setMapPreference(preferences.indoor, true);
  EXPECT_EQ(fired, 2);
}

// The camera of an attached map view.
HomeMapCameraReading camera(double lat, double lng, double zoom, double bearing = 30, double tilt = 12) {
  // Bearing and tilt default to values other than 0, which is what a saved camera without them
  // reads as, so a field lost on the way shows.
  return {.target = common::GeoPoint{lat, lng}, .zoom = zoom, .bearing = bearing, .tilt = tilt};
}

TEST_F(MapDisplayPreferencesTest, TheCameraRoundTripsThroughTheStore) {
  ASSERT_TRUE(saveHomeMapCamera(camera(46.55, 7.98, 13.5)));
  const std::optional<SavedHomeMapCamera> saved = readSavedHomeMapCamera();
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(*saved, (SavedHomeMapCamera{.target = {46.55, 7.98}, .zoom = 13.5, .bearing = 30, .tilt = 12}));
  ASSERT_TRUE(restoreHomeMapCamera());
  const auto& pending = homeMapCamera().pendingCameraMove();
  ASSERT_TRUE(pending.has_value());
  EXPECT_EQ(pending->target, (common::GeoPoint{46.55, 7.98}));
  EXPECT_EQ(pending->zoom, 13.5);
}

TEST_F(MapDisplayPreferencesTest, CamerasThatMustNotOverwriteTheSavedOneAreSkipped) {
  struct Case {
    const char* what;
    HomeMapCameraReading reading;
  };
  // Each of these starts from a reading that could be saved and changes one thing, so a refusal
  // has one cause.
  HomeMapCameraReading borrowed = camera(46, 8, 10);
  borrowed.borrowCount = 1;
  HomeMapCameraReading noZoom = camera(46, 8, 10);
  noZoom.zoom.reset();
  HomeMapCameraReading noTarget = camera(46, 8, 10);
  noTarget.target.reset();
  // The last case is not exactly at the origin: 0.4 and -0.6 degrees at zoom 3 still count as an
  // untouched map.
  const Case cases[] = {{"the viewfinder drives the camera", borrowed},
                        {"no zoom", noZoom},
                        {"no target", noTarget},
                        {"an untouched map at (0, 0)", camera(0.4, -0.6, 3)}};
  for (const Case& c : cases) {
    EXPECT_FALSE(saveHomeMapCamera(c.reading)) << c.what;
    EXPECT_FALSE(store.getDouble(kPrefHomeMapCamLat).has_value()) << c.what;
  }
}

TEST_F(MapDisplayPreferencesTest, ASavedCameraNeedsLatitudeLongitudeAndZoom) {
  store.setDouble(kPrefHomeMapCamLat, 10);
  store.setDouble(kPrefHomeMapCamLng, 20);
  EXPECT_FALSE(readSavedHomeMapCamera().has_value());
  EXPECT_FALSE(restoreHomeMapCamera());
  store.setDouble(kPrefHomeMapCamZoom, 7);
  const std::optional<SavedHomeMapCamera> saved = readSavedHomeMapCamera();
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(saved->bearing, 0);
  EXPECT_EQ(saved->tilt, 0);
  store.setDouble(kPrefHomeMapCamLat, 123);
  EXPECT_FALSE(readSavedHomeMapCamera().has_value()) << "an impossible latitude";
}

TEST_F(MapDisplayPreferencesTest, TheRestoreRunsOnceAndThenSavesEveryCameraChange) {
  store.setBool("PREF_MAP_SCALE_BAR", true);
  store.setString(kPrefHomeMapProvider, "mapbox");
  HomeMapCameraReading current = camera(47.1, 9.2, 11);
  restoreHomeMapSettings([&current] { return current; });
  EXPECT_TRUE(mapPreferences().scaleBar.value());
  EXPECT_EQ(homeMapProviderChoice().value(), HomeMapProvider::raster) << "settled after the restore";

  // The zoom change only triggers the save, which is put off until the microtasks run. The saved
  // position comes from the reader passed above, hence 47.1, and not from homeMapCamera, whose
  // target this test does not set.
  homeMapCamera().setCameraZoom(11);
  platform::drainMicrotasks();
  EXPECT_EQ(store.getDouble(kPrefHomeMapCamLat), 47.1);
  EXPECT_EQ(store.getDouble(kPrefHomeMapCamBearing), 30);

  // Changes the store behind the loaded value: a second load would turn the scale bar off.
  store.setBool("PREF_MAP_SCALE_BAR", false);
  restoreHomeMapSettings([&current] { return current; });
  EXPECT_TRUE(mapPreferences().scaleBar.value()) << "a second restore does nothing";
}

}  // namespace
}  // namespace orvane::map
