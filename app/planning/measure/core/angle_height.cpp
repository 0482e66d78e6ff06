/*
 * Computes a height from a distance and sight angles, then repeats the same formula at the edges
 * of the tolerances to bound it. The range covers four combinations of distance and top angle, or
 * eight when a base angle is given.
 */
#include "planning/measure/core/angle_height.h"

#include <algorithm>
#include <cmath>

namespace orvane::planning {
namespace {

double tanDegrees(double degrees) { return std::tan(degrees * 3.141592653589793 / 180); }

}  // namespace

// 12742000 is the Earth's diameter in metres. At 1000 m the result is about 0.07 m.
double curvatureRefractionDrop(double distance) { return 0.87 * distance * distance / 12742000; }

std::optional<double> angleHeight(const AngleHeightInputs& in) {
  // Written as a negated condition so that NaN is refused too, since every comparison with it is
  // false.
  if (!(in.distance > 0 && in.topAngle > -90 && in.topAngle < 90)) return std::nullopt;
  if (!in.baseAngle) {
    return in.distance * tanDegrees(in.topAngle) + curvatureRefractionDrop(in.distance) + in.eyeHeight +
           in.groundDifference;
  }
  const double base = *in.baseAngle;
  if (!(base > -90 && base < 90 && base < in.topAngle)) return std::nullopt;
  // A base below the horizontal has a negative tangent and so adds to the height: at 100 m, 45°
  // and 0° give 100 m.
  return in.distance * (tanDegrees(in.topAngle) - tanDegrees(base));
}

// The 1 m floor holds up to 50 m; at 200 m the tolerance is 4 m.
double angleDistanceTolerance(double distance) { return std::max(0.02 * distance, 1.0); }

std::optional<MeasuredValue> angleHeightRange(const AngleHeightInputs& inputs) {
  const auto value = angleHeight(inputs);
  if (!value) return std::nullopt;
  const double tolerance = angleDistanceTolerance(inputs.distance);
  // The 0.001 floor keeps the near distance positive for inputs of 1 m or less, as angleHeight
  // refuses zero.
  const double distances[] = {std::max(inputs.distance - tolerance, 0.001), inputs.distance + tolerance};
  const double tops[] = {inputs.topAngle - 0.5, inputs.topAngle + 0.5};
  std::optional<double> low;
  std::optional<double> high;
  const auto take = [&](const AngleHeightInputs& combination) {
    const auto h = angleHeight(combination);
    // A shifted angle can leave the valid range, as 89.8 + 0.5 does; that combination is skipped
    // and the others still count.
    if (!h) return;
    low = low ? std::min(*low, *h) : *h;
    high = high ? std::max(*high, *h) : *h;
  };
  for (const double d : distances) {
    for (const double top : tops) {
      AngleHeightInputs combination = inputs;
      combination.distance = d;
      combination.topAngle = top;
      if (!inputs.baseAngle) {
        take(combination);
        continue;
      }
      for (const double base : {*inputs.baseAngle - 0.5, *inputs.baseAngle + 0.5}) {
        combination.baseAngle = base;
        take(combination);
      }
    }
  }
  return MeasuredValue{*value, low, high};
}

AngleVerdict topAngleQuality(double topAngle) {
  const double a = std::abs(topAngle);
  MeasureQuality quality = MeasureQuality::good;
  if (a < 1 || a > 75) {
    quality = MeasureQuality::poor;
  } else if (a < 3 || a > 60) {
    quality = MeasureQuality::fair;
  }
  if (quality == MeasureQuality::good) return {quality, std::nullopt};
  // Only angles under 3° or over 60° get here, so whatever is not steep is flat: 70 is fair and
  // steep, 0.5 poor and flat.
  return {quality, a > 60 ? "measure_angle_steep" : "measure_angle_flat"};
}

}  // namespace orvane::planning
