#pragma once

#include <array>
#include <vector>

#include "common/geo/web_mercator.h"

namespace orvane::map {

// The compass needle of the reset-north button on a w × h canvas: the north
// and the south triangle, each (tip, left waist, right waist).
struct CompassNeedleShape {
  std::array<common::PlanePoint, 3> north;
  std::array<common::PlanePoint, 3> south;
};
CompassNeedleShape compassNeedleShape(double width, double height);

// The feature tour's pointer arrow on a canvas `width` wide (pointing right):
// the shaft's rounded rectangle and the head's triangle.
struct TourArrowShape {
  double tipX = 0;
  double shaftLeft = 0, shaftTop = 0, shaftRight = 0, shaftBottom = 0;
  double shaftCornerRadius = 0;
  std::array<common::PlanePoint, 3> head;
};
// `progress` is the pulse animation's value, clamped to 0..1: the tip moves
// from width − 4 to width.
TourArrowShape tourArrowShape(double width, double progress);

// The 101 points of the compass calibration figure-eight on a w × h canvas,
// starting and ending at the centre.
std::vector<common::PlanePoint> figureEightPoints(double width, double height);

}  // namespace orvane::map
