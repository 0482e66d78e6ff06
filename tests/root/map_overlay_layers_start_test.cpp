#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "home/timers/post_first_frame_bootstrap.h"
#include "map/overlays/live_track/live_track_line.h"
#include "map/overlays/markers/user_marker_layer.h"
#include "map/selection/tracks/track_overlay.h"
#include "map/state/map_layer_registry.h"
#include "platform/core/frame_scheduler.h"
#include "root/startup/install_ports.h"

namespace orvane::root {
namespace {

// The map module registers its own layers of the run, and the first frame
// starts each by its key: a step naming a key that no registration has would
// start nothing and say nothing, so the overlays themselves are looked at.
TEST(MapOverlayLayersStart, TheFirstFrameStartsTheMarkersTracksAndLiveLineTheMapRegisters) {
  installPorts();
  std::vector<std::string> keys;
  for (const map::MapLayerRegistration* registration :
       map::MapLayerRegistry::instance().layersOf(map::MapLayerPlace::afterFirstFrame)) {
    keys.push_back(registration->key);
  }
  const auto at = [&keys](const char* key) { return std::find(keys.begin(), keys.end(), key); };
  ASSERT_NE(at("user_markers"), keys.end());
  ASSERT_NE(at("tracks"), keys.end());
  ASSERT_NE(at("recording_track_line"), keys.end());
  // Made in the order the start-up attached them before they were registered.
  EXPECT_LT(at("live_aircraft"), at("user_markers"));
  EXPECT_LT(at("user_markers"), at("tracks"));
  EXPECT_LT(at("tracks"), at("recording_track_line"));

  EXPECT_FALSE(map::UserMarkerLayer::instance().attached());
  EXPECT_FALSE(map::TrackOverlay::instance().started());
  EXPECT_FALSE(map::LiveTrackLine::instance().started());
  home::schedulePostFirstFrameBootstrap();
  platform::FrameScheduler::instance().pumpFrame();
  EXPECT_TRUE(map::UserMarkerLayer::instance().attached());
  EXPECT_TRUE(map::TrackOverlay::instance().started());
  EXPECT_TRUE(map::LiveTrackLine::instance().started());
}

}  // namespace
}  // namespace orvane::root
