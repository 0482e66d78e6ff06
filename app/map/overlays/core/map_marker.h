#pragma once

#include <functional>
#include <optional>
#include <string>

#include "common/geo/geo_point.h"

namespace orvane::map {

// A marker the home map's overlays put on the map under its id.
struct MapMarker {
  std::string id{};
  common::GeoPoint position{};
  std::optional<std::string> title{};  // shown by web maps on hover
  std::optional<std::string> snippet{};  // a second line under the title
  std::string bitmap{};  // PNG bytes
  double pixelRatio = 1;
  std::optional<std::string> secondBitmap{};  // PNG bytes shown in its place when given
  double width = 0;   // logical pixels
  double height = 0;  // logical pixels
  double anchorX = 0.5;  // fraction of the width
  double anchorY = 0.5;  // fraction of the height
  double rotationDeg = 0;
  bool flat = false;  // lies on the map and turns with it
  std::function<void()> onTap{};
  bool draggable = false;
  // After a drag of the marker on the map, with where it was let go (WGS-84).
  std::function<void(common::GeoPoint)> onDragEnd{};
  int drawingOrder = 0;
  // The colour of the default pin drawn without a bitmap, degrees; none: red.
  std::optional<double> hue{};
};

// What web maps show on hover: the title, and the snippet on a line of its own.
inline std::string markerHoverText(const MapMarker& marker) {
  std::string text = marker.title.value_or("");
  if (marker.snippet && !marker.snippet->empty()) text += (text.empty() ? "" : "\n") + *marker.snippet;
  return text;
}

// A copy of the marker at `position`, upright and standing (rotation 0, not
// flat); everything else kept. Pin drags move a marker template with it.
inline MapMarker withPosition(MapMarker marker, common::GeoPoint position) {
  marker.position = position;
  marker.rotationDeg = 0;
  marker.flat = false;
  return marker;
}

}  // namespace orvane::map
