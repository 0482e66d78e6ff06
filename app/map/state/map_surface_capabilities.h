#pragma once

#include "map/engines/core/home_map_style.h"
#include "platform/core/value_notifier.h"

namespace orvane::map {

// What the shown map surface supports, read by the layers sheet and the map
// preference sheets to offer only options that take effect.
struct MapSurfaceCapabilities {
  bool mapAvailable = false;
  bool appDrawnLocationDot = false;
  bool indoorLayer = false;
  bool buildingsLayer = false;
  bool satelliteRoadLabels = false;
  bool rotateGesture = false;
  bool tiltGesture = false;
  bool standardVariant = false;
  bool terrainVariant = false;

  friend bool operator==(const MapSurfaceCapabilities&, const MapSurfaceCapabilities&) = default;
};

// The raster map's capabilities for a style: road labels only on the
// satellite styles that carry a labels layer.
MapSurfaceCapabilities rasterMapSurfaceCapabilities(HomeMapStyle style);

// Adds or replaces the owner's entry (a replaced entry keeps its place).
void registerMapSurfaceCapabilities(const void* owner, MapSurfaceCapabilities capabilities);
// Removes the owner's entry, if any.
void unregisterMapSurfaceCapabilities(const void* owner);

// The most recently inserted entry, all false when none; recomputed in the
// microtask after a change, so a burst of changes publishes once. UI thread.
platform::ValueNotifier<MapSurfaceCapabilities>& activeMapSurfaceCapabilities();

}  // namespace orvane::map
