/*
 * Works out where a marker's image and its hit area lie on the screen, and tells a click from a
 * longer or wider movement. The image box hangs on the marker's anchor, and the hit box is that
 * box grown on each side. The pin circle is measured from the grown box's top left corner, so a
 * layer point must be shifted by the box's left and top before contains() tests it.
 */
#include "map/overlays/markers/core/marker_box.h"

#include <algorithm>
#include <cmath>

namespace orvane::map {
namespace {

// The anchor of the standard pin image: the tip 11/14 of the way down.
constexpr double kStandardPinAnchorY = 0.7857142857142857;
constexpr double kClickSlop = 5;
constexpr long long kClickMaxMicroseconds = 499'999;

}  // namespace

MarkerScreenBox markerBox(const MapMarker& marker, common::PlanePoint point) {
  const double w = marker.width > 0 ? marker.width : kHitDefaultMarkerWidth;
  const double h = marker.height > 0 ? marker.height : kHitDefaultMarkerHeight;
  // The anchor is a fraction of the size: a 28 x 44 marker with anchor (0.5, 1) at (100, 100)
  // spans 86 to 114 across and 56 to 100 down.
  const double left = point.x - marker.anchorX * w;
  const double top = point.y - marker.anchorY * h;
  return {left, top, left + w, top + h};
}

MarkerScreenBox hitBoxRect(const MapMarker& marker, common::PlanePoint point) {
  const MarkerScreenBox box = markerBox(marker, point);
  return {box.left - kHitBoxGrowth, box.top - kHitBoxGrowth, box.right + kHitBoxGrowth, box.bottom + kHitBoxGrowth};
}

bool PinHitCircle::contains(double x, double y) const { return std::hypot(x - centreX, y - centreY) <= radius; }

PinHitCircle pinHitCircle(double boxWidth, double boxHeight, double anchorX, double anchorY) {
  // Takes the growth off again to get the image size; a box under 16 pixels gives 0, not a
  // negative radius.
  const double a = std::max(0.0, boxWidth - 2 * kHitBoxGrowth);
  const double d = std::max(0.0, boxHeight - 2 * kHitBoxGrowth);
  if (anchorX == 0.5 && anchorY == kStandardPinAnchorY) {
    return {a / 2 + kHitBoxGrowth, d / 2 + kHitBoxGrowth, a / 2};
  }
  // A pin standing on its tip has its head high; a hanging one low.
  const double f = anchorY >= 0.5 ? 0.4 : 0.62;
  return {a / 2 + kHitBoxGrowth, d * f + kHitBoxGrowth, 0.43 * a};
}

bool isMouseClickTap(double movedX, double movedY, long long elapsedMicroseconds) {
  return std::hypot(movedX, movedY) <= kClickSlop && elapsedMicroseconds >= 0 &&
         elapsedMicroseconds <= kClickMaxMicroseconds;
}

}  // namespace orvane::map
