#include "common/sky/core/sky_framing.h"

#include <algorithm>
#include <cmath>

#include "base/angle_math.h"

namespace orvane::common::inline sky {

SkyFraming editorFraming(double centreAzimuth, double centreAltitude, double halfWidth, double halfHeight) {
  return {centreAzimuth, centreAltitude, true, std::clamp(halfWidth, 0.02, 180.0), std::clamp(halfHeight, 0.02, 90.0),
          true};
}

double azimuthDelta(double a, double b) { return base::normalizeDegreesSigned(a - b); }

double angularDistance(const SkyDirection& a, const SkyDirection& b) {
  const double cosine = base::sinDegrees(a.altitude) * base::sinDegrees(b.altitude) +
                        base::cosDegrees(a.altitude) * base::cosDegrees(b.altitude) *
                            base::cosDegrees(a.azimuth - b.azimuth);
  // Rounding can push the cosine of nearly equal directions just past 1.
  return base::toDegrees(std::acos(std::clamp(cosine, -1.0, 1.0)));
}

bool isInsideFraming(const SkyFraming& framing, const SkyDirection& direction) {
  if (!framing.rectangular) return angularDistance(framing.centre(), direction) <= framing.halfWidth;
  return std::abs(azimuthDelta(direction.azimuth, framing.centreAzimuth)) <= framing.halfWidth &&
         std::abs(direction.altitude - framing.centreAltitude) <= framing.halfHeight;
}

double distanceOutsideFraming(const SkyFraming& framing, const SkyDirection& direction) {
  if (!framing.rectangular) return std::max(angularDistance(framing.centre(), direction) - framing.halfWidth, 0.0);
  const double dA = std::max(std::abs(azimuthDelta(direction.azimuth, framing.centreAzimuth)) - framing.halfWidth, 0.0);
  const double dH = std::max(std::abs(direction.altitude - framing.centreAltitude) - framing.halfHeight, 0.0);
  return std::sqrt(dA * dA + dH * dH);
}

SkyFraming shrinkFramingForDisc(const SkyFraming& framing, double radius, double altitude) {
  if (!framing.wholeDisc || radius <= 0) return framing;
  constexpr double kSmallestHalfSize = 0.05;
  SkyFraming shrunk = framing;
  if (!framing.rectangular) {
    shrunk.halfWidth = std::max(framing.halfWidth - radius, kSmallestHalfSize);
    shrunk.halfHeight = shrunk.halfWidth;
    return shrunk;
  }
  // A disc spans radius / cos(altitude) degrees of azimuth; the clamps keep
  // the factor finite at the zenith.
  const double c = std::max(base::cosDegrees(std::clamp(altitude, -89.5, 89.5)), 0.01);
  shrunk.halfWidth = std::max(framing.halfWidth - radius / c, kSmallestHalfSize);
  shrunk.halfHeight = std::max(framing.halfHeight - radius, kSmallestHalfSize);
  return shrunk;
}

}  // namespace orvane::common::sky
