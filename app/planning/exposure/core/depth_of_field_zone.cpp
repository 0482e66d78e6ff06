/*
 * Extends the computed depth of field limits with the spans in front of and behind the focus. When
 * the far limit is infinite, the total and the span behind are infinite too.
 */
#include "planning/exposure/core/depth_of_field_zone.h"

#include <cmath>
#include <limits>

#include "map/pins/core/depth_of_field.h"

namespace orvane::planning {

DepthOfFieldZone depthOfFieldZone(double focalMm, double fNumber, double circleOfConfusionMm, double focusM) {
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  const map::DepthOfField limits = map::computeDepthOfField(focalMm, fNumber, circleOfConfusionMm, focusM);
  DepthOfFieldZone zone;
  zone.nearM = limits.nearM;
  zone.farM = limits.farM;
  zone.hyperfocalM = limits.hyperfocalM;
  const bool farInfinite = std::isinf(limits.farM);
  zone.totalM = farInfinite ? kInfinity : limits.farM - limits.nearM;
  zone.frontM = focusM - limits.nearM;
  zone.behindM = farInfinite ? kInfinity : limits.farM - focusM;
  return zone;
}

bool isFocusedAt(double focusM, double distanceM) {
  if (!std::isfinite(focusM) || !std::isfinite(distanceM) || distanceM <= 0) return false;
  // The tolerance is relative, under 0.5% of the distance: less than 5 cm at 10 m. The check above
  // keeps the divisor positive.
  return std::abs(focusM - distanceM) / distanceM < 0.005;
}

}  // namespace orvane::planning
