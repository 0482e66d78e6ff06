#include "map/surface/core/marker_layout.h"

namespace orvane::map {

common::PlanePoint markerAlignment(double anchorX, double anchorY) { return {1 - 2 * anchorX, 1 - 2 * anchorY}; }

MarkerBox markerBoxAt(const common::PlanePoint& at, double width, double height, double anchorX, double anchorY) {
  const double w = width > 0 ? width : kDefaultMarkerWidth;
  const double h = height > 0 ? height : kDefaultMarkerHeight;
  // The alignment (ax', ay') in -1..1 puts the anchor at fraction (1 - ax') / 2 of the box.
  const auto align = markerAlignment(anchorX, anchorY);
  const double fx = (1 - align.x) / 2;
  const double fy = (1 - align.y) / 2;
  return {at.x - fx * w, at.y - fy * h, w, h};
}

}  // namespace orvane::map
