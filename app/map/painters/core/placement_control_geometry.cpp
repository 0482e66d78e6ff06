/*
 * Computes the shapes, label text and hit test of the placement controls as plain numbers and
 * points, without drawing. The functions work from their arguments and fixed pixel constants
 * alone, so calls need no order. Canvas y grows downward, which sets the signs in the angle
 * formulas. The hit test on model handles rests on the point-to-segment distance.
 */
#include "map/painters/core/placement_control_geometry.h"

#include <algorithm>
#include <cmath>

#include "base/angle_math.h"

namespace orvane::map {

using common::PlanePoint;

std::array<ControlStroke, 4> joystickArrowheads(double w, double h) {
  const PlanePoint c{w / 2, h / 2};
  const double radius = w / 2;
  std::array<ControlStroke, 4> heads;
  // With y downward, -90 degrees points up, so the order is up, down, left, right; at w = 100 each
  // tip lies 38 px from the centre.
  const double angles[] = {-90, 90, 180, 0};
  for (std::size_t i = 0; i < 4; ++i) {
    const double a = base::toRadians(angles[i]);
    const PlanePoint u{std::cos(a), std::sin(a)};
    const PlanePoint v{std::cos(a + base::kPi / 2), std::sin(a + base::kPi / 2)};
    const PlanePoint tip{c.x + u.x * (radius - 12), c.y + u.y * (radius - 12)};
    const PlanePoint b{tip.x - 5 * u.x, tip.y - 5 * u.y};
    heads[i] = {{b.x + 5 * v.x, b.y + 5 * v.y}, tip, {b.x - 5 * v.x, b.y - 5 * v.y}};
  }
  return heads;
}

double knobLabelScale(double textWidth, double textHeight) {
  const double a = std::max(0.0, 0.6 * textHeight / 2);
  const double usable =
      2 * std::sqrt(std::max(0.0, kControlKnobRadius * kControlKnobRadius - a * a)) - 8;
  // A label 20 px high gives a = 6 and about 46.7 px usable, so 60 px of text scales to 0.78; at
  // the 0.5 floor it may still overrun the chord.
  if (textWidth > usable && textWidth > 0) return std::max(usable / textWidth, 0.5);
  return 1;
}

std::string rotationDialLabel(double value) {
  const double rounded = std::round(value);
  // Rounding comes before the wrap, so 359.6 becomes 360 and then 0; NaN and infinity show 0, as
  // lround has no defined result for them.
  const long whole = std::isfinite(rounded) ? std::lround(base::floorModulo(rounded, 360)) % 360 : 0;
  return std::to_string(whole) + "°";
}

PlanePoint rotationDialHandle(PlanePoint centre, double ringRadius, double angle) {
  const double theta = base::toRadians(angle);
  return {centre.x + std::sin(theta) * ringRadius, centre.y - std::cos(theta) * ringRadius};
}

std::array<ControlStroke, 3> transformDoubleArrow(double x1, double x2, double head) {
  return {ControlStroke{{x1, 14}, {x2, 14}}, ControlStroke{{x1 + head, 14 - head}, {x1, 14}, {x1 + head, 14 + head}},
          ControlStroke{{x2 - head, 14 - head}, {x2, 14}, {x2 - head, 14 + head}}};
}

double distanceToSegment(PlanePoint p, PlanePoint a, PlanePoint b) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double lengthSquared = dx * dx + dy * dy;
  // A segment of zero length keeps t = 0, which avoids dividing by zero and measures to a.
  double t = lengthSquared > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / lengthSquared : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

bool hitsModelHandles(PlanePoint position, PlanePoint shift, PlanePoint anchor,
                      const std::vector<std::pair<PlanePoint, PlanePoint>>& segments) {
  const PlanePoint p{position.x + shift.x, position.y + shift.y};
  if (std::hypot(p.x - anchor.x, p.y - anchor.y) <= kHandleReach) return true;
  for (const auto& [a, b] : segments) {
    if (distanceToSegment(p, a, b) <= kHandleReach) return true;
  }
  return false;
}

}  // namespace orvane::map
