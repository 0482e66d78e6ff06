#pragma once

#include <optional>
#include <string>

#include "planning/measure/core/measured_value.h"

namespace orvane::planning {

// The surveyor's height: a distance D in metres and the sight angles in
// degrees above the horizontal. With the base angle the eye height, ground
// difference and curvature cancel out; without it they are added.
struct AngleHeightInputs {
  double distance = 0;
  double eyeHeight = 0;
  double groundDifference = 0;
  double topAngle = 0;
  std::optional<double> baseAngle;
};

std::optional<double> angleHeight(const AngleHeightInputs& inputs);

// The drop of a level line by curvature and refraction at D metres.
double curvatureRefractionDrop(double distance);

// max(2 % of D, 1 m).
double angleDistanceTolerance(double distance);

// The height with the range of the distance tolerance and half a degree on
// each angle; none when the inputs give no height.
std::optional<MeasuredValue> angleHeightRange(const AngleHeightInputs& inputs);

struct AngleVerdict {
  MeasureQuality quality = MeasureQuality::good;
  std::optional<std::string> noteKey;
};

// How well the top angle measures.
AngleVerdict topAngleQuality(double topAngle);

}  // namespace orvane::planning
