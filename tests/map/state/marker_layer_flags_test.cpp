/*
 * Checks how loading turns stored preferences into three marker layer flags: the local marker flag
 * lives in common, the other two in the home map layer flags. Both tests go through the shared
 * Preferences instance and read the flags back after the load. The flags belong to the whole
 * process, so the fixture puts them back after each test.
 */
#include "map/state/marker_layer_flags.h"

#include <gtest/gtest.h>

#include "common/markers/local_marker_visibility.h"
#include "map/state/home_map_layer_flags.h"
#include "platform/core/preferences.h"

namespace orvane::map {
namespace {

class MarkerLayerFlagsTest : public ::testing::Test {
 protected:
  void TearDown() override {
    resetMarkerLayerFlagsLoadedForTesting();
    resetHomeMapLayerFlagsForTesting();
    common::localMarkersVisible().setValue(true);
  }
  platform::Preferences& prefs = platform::Preferences::instance();
};

TEST_F(MarkerLayerFlagsTest, AbsentKeysShowOwnAndBackendMarkersAndHidePublishedOriginals) {
  // Each flag starts at the opposite of its expected default, so the checks below pass only if the
  // load itself writes all three.
  common::localMarkersVisible().setValue(false);
  homeMapLayerFlags().serverMarkers.setValue(false);
  homeMapLayerFlags().publishedMarkerOriginals.setValue(true);
  EXPECT_FALSE(markerLayerFlagsLoaded());
  loadMarkerLayerFlags(prefs);
  EXPECT_TRUE(markerLayerFlagsLoaded());
  EXPECT_TRUE(common::localMarkersVisible().value());
  EXPECT_TRUE(homeMapLayerFlags().serverMarkers.value());
  EXPECT_FALSE(homeMapLayerFlags().publishedMarkerOriginals.value());
}

TEST_F(MarkerLayerFlagsTest, StoredKeysAreRead) {
  prefs.setBool("PREF_HOME_MAP_LOCAL_MARKERS", false);
  prefs.setBool("PREF_HOME_MAP_SERVER_MARKERS", false);
  prefs.setBool("PREF_HOME_MAP_PUBLISHED_MARKER_ORIGINALS", true);
  loadMarkerLayerFlags(prefs);
  EXPECT_FALSE(common::localMarkersVisible().value());
  EXPECT_FALSE(homeMapLayerFlags().serverMarkers.value());
  EXPECT_TRUE(homeMapLayerFlags().publishedMarkerOriginals.value());
}

}  // namespace
}  // namespace orvane::map
