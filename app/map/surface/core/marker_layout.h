#pragma once

#include "common/geo/web_mercator.h"

namespace orvane::map {

// The box of a marker on screen, logical pixels.
struct MarkerBox {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
  friend bool operator==(const MarkerBox&, const MarkerBox&) = default;
};

// The default box size of a marker without its own: 30 x 40.
inline constexpr double kDefaultMarkerWidth = 30;
inline constexpr double kDefaultMarkerHeight = 40;

// The box alignment of an anchor (fractions of the box from its top-left):
// (1 - 2 ax, 1 - 2 ay), so (0.5, 1) -> (0, -1).
common::PlanePoint markerAlignment(double anchorX, double anchorY);
// The box of a marker whose anchor lies on `at`; a size of 0 (or less) takes
// the default 30 x 40.
MarkerBox markerBoxAt(const common::PlanePoint& at, double width, double height, double anchorX, double anchorY);

}  // namespace orvane::map
