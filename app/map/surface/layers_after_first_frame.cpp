#include "map/surface/layers_after_first_frame.h"

#include <memory>
#include <string>

#include "map/state/home_map_controller.h"
#include "map/state/map_layer_registry.h"
#include "map/surface/map_layer_snapshot.h"

namespace orvane::map {
namespace {

// Made once and never destroyed: the layers stand to the process's end, and
// tearing them down at exit would reach registries that are already gone.
struct LayersAfterFirstFrame {
  MapLayerSet layers;
  std::unique_ptr<MapLayerSnapshotFeed> snapshots;
};

LayersAfterFirstFrame& run() {
  static auto* layers = new LayersAfterFirstFrame;
  return *layers;
}

}  // namespace

void startLayerAfterFirstFrame(std::string_view key) {
  LayersAfterFirstFrame& state = run();
  for (const MapLayerRegistration* registration : MapLayerRegistry::instance().layersOf(MapLayerPlace::afterFirstFrame)) {
    if (registration->key != key) continue;
    HomeMapController& controller = HomeMapController::instance();
    // A new start-up in the same process (tests) makes the layer anew.
    state.layers.destroy(key);
    state.layers.build(*registration, {.controller = controller});
    if (!state.snapshots) {
      // No view of its own: the layers write into the controller, which every map draws.
      state.snapshots = std::make_unique<MapLayerSnapshotFeed>(
          controller, nullptr, [&state](const MapLayerContext& context) { state.layers.follow(context); },
          MapLayerRegistry::instance());
    }
    // The new layer starts from the map's snapshot of now.
    state.snapshots->deliverNow();
    return;
  }
}

void forgetLayersAfterFirstFrameForTesting() {
  LayersAfterFirstFrame& state = run();
  state.snapshots.reset();
  state.layers.clear();
}

}  // namespace orvane::map
