#include "map/map_overlay_layers.h"

#include <memory>
#include <string>
#include <utility>

#include "map/overlays/live_track/live_track_line.h"
#include "map/overlays/markers/user_marker_layer.h"
#include "map/pins/map_focus.h"
#include "map/selection/tracks/track_overlay.h"
#include "map/state/map_layer_registry.h"
#include "platform/core/async.h"

namespace orvane::map {
namespace {

// The order among the layers made after the first frame, after the aerospace
// area's.
constexpr int kUserMarkersOrder = 40;
constexpr int kTracksOrder = 50;
constexpr int kLiveTrackLineOrder = 60;

// Each overlay is the process's and follows its own store and switch; the
// layer starts it, again on a new start-up in the same process (tests).
class UserMarkerMapLayer : public MapLayer {
 public:
  UserMarkerMapLayer() {
    UserMarkerLayer::instance().attach(
        [](std::string sid) { platform::runDetached(focusMarkerOnMap(std::move(sid))); });
  }
};

class TrackMapLayer : public MapLayer {
 public:
  TrackMapLayer() {
    TrackOverlay& tracks = TrackOverlay::instance();
    tracks.attachListeners();
    platform::runDetached(tracks.start());
  }
};

class LiveTrackMapLayer : public MapLayer {
 public:
  LiveTrackMapLayer() { LiveTrackLine::instance().start(); }
};

template <typename Layer>
std::unique_ptr<MapLayer> make(const MapLayerSetup&) {
  return std::make_unique<Layer>();
}

}  // namespace

void registerMapOverlayLayers() {
  // The registry is the process's; a second start-up (tests) finds them there.
  [[maybe_unused]] static const bool kRegistered = [] {
    MapLayerRegistry& registry = MapLayerRegistry::instance();
    registry.add({.key = "user_markers", .place = MapLayerPlace::afterFirstFrame, .order = kUserMarkersOrder,
                  .create = &make<UserMarkerMapLayer>});
    registry.add({.key = "tracks", .place = MapLayerPlace::afterFirstFrame, .order = kTracksOrder,
                  .create = &make<TrackMapLayer>});
    registry.add({.key = "recording_track_line", .place = MapLayerPlace::afterFirstFrame, .order = kLiveTrackLineOrder,
                  .create = &make<LiveTrackMapLayer>});
    return true;
  }();
}

}  // namespace orvane::map
