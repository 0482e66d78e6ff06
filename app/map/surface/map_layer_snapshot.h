#pragma once

#include <functional>
#include <vector>

#include "map/state/map_layer.h"
#include "platform/core/listener_handle.h"

class QWidget;

namespace orvane::map {

class HomeMapController;
class MapLayerRegistry;

// The map's snapshot for its layers now: the controller's camera over
// `view`'s size and pixel ratio, the planning time, the camera and scene pins
// and `view`'s theme colours. The projection is the camera model of this
// moment; an engine that converts its points itself (the raster map) answers
// for its own view. `on` is left on: the layer set puts each layer's switch.
MapLayerContext takeMapLayerSnapshot(HomeMapController& controller, const QWidget* view);

// Hands a new snapshot to `deliver` after every change of what a snapshot
// holds: the camera and view size, the planning clock, either pin, the
// application theme and the switch of any registered layer. UI thread; the
// feed stops with its end.
class MapLayerSnapshotFeed {
 public:
  MapLayerSnapshotFeed(HomeMapController& controller, const QWidget* view,
                       std::function<void(const MapLayerContext&)> deliver,
                       const MapLayerRegistry& registry);
  MapLayerSnapshotFeed(const MapLayerSnapshotFeed&) = delete;
  MapLayerSnapshotFeed& operator=(const MapLayerSnapshotFeed&) = delete;

  // Takes and hands on a snapshot now.
  void deliverNow();

 private:
  HomeMapController& controller_;
  const QWidget* view_;
  std::function<void(const MapLayerContext&)> deliver_;
  std::vector<platform::ListenerHandle> listeners_;
};

}  // namespace orvane::map
