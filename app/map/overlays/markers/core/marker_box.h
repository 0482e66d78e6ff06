#pragma once

#include <optional>

#include "common/geo/web_mercator.h"
#include "map/overlays/core/map_marker.h"

namespace orvane::map {

// A rectangle in the marker layer's coordinates (logical pixels, y down).
struct MarkerScreenBox {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
  double width() const { return right - left; }
  double height() const { return bottom - top; }
  friend bool operator==(const MarkerScreenBox&, const MarkerScreenBox&) = default;
};

// Size of a marker without one of its own, logical pixels.
inline constexpr double kHitDefaultMarkerWidth = 28;
inline constexpr double kHitDefaultMarkerHeight = 44;
// How far a hit box reaches beyond its marker's image on every side.
inline constexpr double kHitBoxGrowth = 8;

// The marker's image box when its anchor stands on `point`.
MarkerScreenBox markerBox(const MapMarker& marker, common::PlanePoint point);
// The marker box grown by kHitBoxGrowth on every side.
MarkerScreenBox hitBoxRect(const MapMarker& marker, common::PlanePoint point);

// The round hit area of a pin inside its grown box (box coordinates).
struct PinHitCircle {
  double centreX = 0;
  double centreY = 0;
  double radius = 0;
  bool contains(double x, double y) const;
  friend bool operator==(const PinHitCircle&, const PinHitCircle&) = default;
};
// The pin's head circle for a grown box of `boxWidth` x `boxHeight` and the
// marker's anchor: the standard pin anchor puts it in the box's middle.
PinHitCircle pinHitCircle(double boxWidth, double boxHeight, double anchorX, double anchorY);

// Whether a mouse press and release count as a click on a marker: at most 5
// logical pixels apart and less than half a second between them.
bool isMouseClickTap(double movedX, double movedY, long long elapsedMicroseconds);

}  // namespace orvane::map
