/*
 * Computes the sharp range of a lens, the distances of its focus slider and the map zoom that fits
 * a distance. Lens lengths are worked out in millimetres and returned in metres.
 */
#include "map/pins/core/depth_of_field.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/angle_math.h"

namespace orvane::map {

DepthOfField computeDepthOfField(double focalMm, double fNumber, double circleOfConfusionMm, double focusM) {
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  const double f = focalMm;
  // For 50 mm, f/8 and 0.03 mm this is 10,466.7 mm; focusing at 5 m then gives a near limit of
  // about 3.39 m and a far limit of about 9.53 m.
  const double hyperfocal = f * f / (fNumber * circleOfConfusionMm) + f;
  DepthOfField dof;
  dof.hyperfocalM = hyperfocal / 1000.0;
  if (!std::isfinite(focusM)) {
    dof.nearM = dof.hyperfocalM;
    dof.farM = kInfinity;
    return dof;
  }
  const double s = 1000.0 * focusM;
  dof.nearM = s * (hyperfocal - f) / (hyperfocal + s - 2.0 * f) / 1000.0;
  // A NaN difference keeps the formula, so bad inputs show as NaN rather
  // than as a sharp background.
  const double gap = hyperfocal - s;
  dof.farM = (gap > 0 || std::isnan(gap)) ? s * (hyperfocal - f) / gap / 1000.0 : kInfinity;
  return dof;
}

double focusSliderDistance(double baseM, double position) {
  return std::clamp(baseM * std::exp(kFocusSliderExponent * position), kMinFocusDistanceM, kMaxFocusDistanceM);
}

double focusSliderBase(double focusM, double hyperfocalM) {
  const double base = std::isfinite(focusM) ? focusM : hyperfocalM;
  return (base > 0) ? base : 10.0;
}

std::optional<double> zoomToShowDistance(double latitude, double metres, double shortSidePx) {
  if (!std::isfinite(metres) || metres <= 0 || !(shortSidePx > 0)) return std::nullopt;
  // The distance counts to both sides of the centre, with half as much again for room: 2 * 1.5 = 3
  // times.
  const double metresPerPixel = metres * 2.0 * 1.5 / shortSidePx;
  const double zoom = std::log2(std::abs(base::cosDegrees(latitude)) * 156543.03392 / metresPerPixel);
  // clamp would pass a NaN through, so it is turned into no zoom first.
  if (std::isnan(zoom)) return std::nullopt;
  return std::clamp(zoom, 1.0, 21.0);
}

}  // namespace orvane::map
