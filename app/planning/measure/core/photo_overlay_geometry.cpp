/*
 * Computes where the marks painted over a photo go: marker arms, the magnifier's crosshair and a
 * line's label. The functions share no state and work in pixels with y downwards. lineLabelCentre
 * chooses a side of the line, and clampedLabelCorner turns a centre into a corner within the area.
 */
#include "planning/measure/core/photo_overlay_geometry.h"

#include <algorithm>
#include <cmath>

namespace orvane::planning {

namespace {
constexpr double kLabelDistance = 26;
constexpr double kLabelInset = 2;
constexpr double kOpenCentre = 0.35;
constexpr double kCrosshairGap = 5;

// Distance to the nearest border, negative outside the area, so a label side that falls outside
// loses to one inside.
double marginInside(PixelPoint p, double width, double height) {
  return std::min({p.x, width - p.x, p.y, height - p.y});
}
}  // namespace

std::array<PixelSegment, 4> crossMarkerArms(PixelPoint c, double arm) {
  const double inner = kOpenCentre * arm;
  return {{{{c.x - arm, c.y}, {c.x - inner, c.y}},
           {{c.x + inner, c.y}, {c.x + arm, c.y}},
           {{c.x, c.y - arm}, {c.x, c.y - inner}},
           {{c.x, c.y + inner}, {c.x, c.y + arm}}}};
}

std::array<PixelSegment, 4> crosshairStrokes(double w, double h) {
  return {{{{0, h / 2}, {w / 2 - kCrosshairGap, h / 2}},
           {{w / 2 + kCrosshairGap, h / 2}, {w, h / 2}},
           {{w / 2, 0}, {w / 2, h / 2 - kCrosshairGap}},
           {{w / 2, h / 2 + kCrosshairGap}, {w / 2, h}}}};
}

PixelPoint lineLabelCentre(PixelPoint s, PixelPoint e, double width, double height) {
  const PixelPoint middle{(s.x + e.x) / 2, (s.y + e.y) / 2};
  const double length = std::hypot(e.x - s.x, e.y - s.y);
  // A quarter turn of the line's direction: drawn left to right it gives (0, 1), below the line,
  // and drawn right to left, above it.
  const PixelPoint normal = length > 0 ? PixelPoint{-(e.y - s.y) / length, (e.x - s.x) / length} : PixelPoint{0, -1};
  const PixelPoint first{middle.x + kLabelDistance * normal.x, middle.y + kLabelDistance * normal.y};
  const PixelPoint second{middle.x - kLabelDistance * normal.x, middle.y - kLabelDistance * normal.y};
  return marginInside(second, width, height) > marginInside(first, width, height) ? second : first;
}

PixelPoint clampedLabelCorner(PixelPoint centre, PixelPoint box, double width, double height) {
  // std::clamp needs ordered bounds, which the max ensures: a box 120 wide in an area of 100 gives
  // 100 − 120 − 2 = −22, raised to 2.
  const double left = std::clamp(centre.x - box.x / 2, kLabelInset, std::max(width - box.x - kLabelInset, kLabelInset));
  const double top = std::clamp(centre.y - box.y / 2, kLabelInset, std::max(height - box.y - kLabelInset, kLabelInset));
  return {left, top};
}

}  // namespace orvane::planning
