#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/insertion_ordered_map.h"
#include "common/geo/web_mercator.h"
#include "map/overlays/core/map_marker.h"
#include "map/overlays/markers/core/marker_box.h"

namespace orvane::map {

// The home map's markers by id, in the order they were published.
using MarkerMap = base::InsertionOrderedMap<std::string, MapMarker>;

inline constexpr std::string_view kCameraPinMarkerId = "home_map_pin_camera";
inline constexpr std::string_view kScenePinMarkerId = "home_map_pin_scene";
inline constexpr std::string_view kPinDotSuffix = "__pin_dot";
inline constexpr std::string_view kGroundDotPrefix = "dot_";

bool isPinMarkerId(std::string_view id);
// The id of the pin dot of the marker `baseId`.
std::string pinDotId(std::string_view baseId);
bool isPinDotId(std::string_view id);

// The layer's order: every marker but the two pins in map order, then the
// camera pin, then the scene pin (on top).
std::vector<const MapMarker*> orderedMarkers(const MarkerMap& markers);

// One invisible box that catches a draggable marker's input.
struct HitBoxPlacement {
  std::string markerId;
  MarkerScreenBox rect;                    // the grown marker box, layer coordinates
  std::optional<PinHitCircle> circle;  // pins only: box coordinates
};

// The hit boxes of one frame: draggable markers with a screen position, in
// the layer's order; none while the camera moves, and only the zooming
// marker's during a quick zoom.
std::vector<HitBoxPlacement> layoutHitBoxes(const MarkerMap& markers,
                                       const std::map<std::string, common::PlanePoint>& screenPositions,
                                       const std::optional<std::string>& quickZoomMarkerId, bool cameraMoving);

// The pin dot of a draggable marker: a 12 x 12 engine-drawn dot on its exact
// point, just below it. The tap action is the caller's.
MapMarker makePinDotMarker(const MapMarker& base, const std::string& image, double pixelRatio);

// What bringing the pin dots in line with the markers writes: for each base
// in `baseIds` its dot and then a fresh copy of the base; then the dots to remove.
struct PinDotChanges {
  std::vector<std::string> baseIds;
  std::vector<std::string> removedDotIds;
  bool empty() const { return baseIds.empty() && removedDotIds.empty(); }
};
// Draggable markers (not dots, not `draggedId`, without an overlay image)
// get a dot unless theirs already stands on their point; dots whose base is
// missing or no longer qualifies go.
PinDotChanges planPinDotSync(const MarkerMap& markers,
                             const std::optional<std::string>& draggedId);

}  // namespace orvane::map
