/*
 * Computes plain point shapes for a compass needle, a pulsing arrow and a figure-eight, from the
 * canvas size alone or with the pulse's progress.
 */
#include "map/painters/core/hint_geometry.h"

#include <algorithm>
#include <cmath>

#include "base/angle_math.h"

namespace orvane::map {

CompassNeedleShape compassNeedleShape(double w, double h) {
  const double mid = w / 2;
  return {{{{mid, 0}, {mid - 3.6, h / 2}, {mid + 3.6, h / 2}}}, {{{mid, h}, {mid - 3.6, h / 2}, {mid + 3.6, h / 2}}}};
}

TourArrowShape tourArrowShape(double width, double progress) {
  TourArrowShape shape;
  // A NaN progress stands still at the start of the pulse.
  const double p = std::isnan(progress) ? 0.0 : std::clamp(progress, 0.0, 1.0);
  const double t = width - 4 + 4 * p;
  shape.tipX = t;
  shape.shaftLeft = 36;
  shape.shaftTop = 16.5;
  // The shaft ends 4 px inside the head, whose base is at t − 16, so no gap shows. Its left end
  // stays fixed, so the pulse stretches it.
  shape.shaftRight = t - 12;
  shape.shaftBottom = 23.5;
  shape.shaftCornerRadius = 3.5;
  shape.head = {{{t - 16, 8}, {t, 20}, {t - 16, 32}}};
  return shape;
}

std::vector<common::PlanePoint> figureEightPoints(double w, double h) {
  std::vector<common::PlanePoint> points;
  points.reserve(101);
  for (int j = 0; j <= 100; ++j) {
    const double t = base::kTwoPi * j / 100;
    // y swings twice while x swings once, so the curve crosses the centre at j = 0, 50 and 100.
    points.push_back({w / 2 + 0.39 * w * std::sin(t), h / 2 + 0.34 * h * std::sin(2 * t)});
  }
  return points;
}

}  // namespace orvane::map
