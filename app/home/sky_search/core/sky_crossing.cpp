#include "home/sky_search/core/sky_crossing.h"

#include <algorithm>
#include <cmath>

namespace orvane::home {
namespace {

struct PlanePoint {
  double x = 0;
  double y = 0;
};

PlanePoint offsetFromCentre(const common::SkyFraming& framing, const SkySample& s) {
  return {common::azimuthDelta(s.azimuth, framing.centreAzimuth), s.altitude - framing.centreAltitude};
}

SkyCrossing clamped(double entry, double exit) {
  return {std::clamp(entry, 0.0, 1.0), std::clamp(exit, 0.0, 1.0)};
}

}  // namespace

bool framingContainsWithExtent(const common::SkyFraming& framing, const SkySample& sample) {
  return common::isInsideFraming(framingWithExtent(framing, sample), sample.direction());
}

common::SkyFraming framingWithExtent(const common::SkyFraming& framing, const SkySample& sample) {
  if (!(sample.extentRadius > 0)) return framing;
  common::SkyFraming grown = framing;
  grown.halfWidth += sample.extentRadius;
  grown.halfHeight += sample.extentRadius;
  return grown;
}

std::optional<SkyCrossing> circleCrossing(const common::SkyFraming& framing, const SkySample& earlier,
                                          const SkySample& later) {
  const PlanePoint p0 = offsetFromCentre(framing, earlier);
  const PlanePoint p1 = offsetFromCentre(framing, later);
  const double dx = p1.x - p0.x;
  const double dy = p1.y - p0.y;
  const double r = framing.halfWidth;
  const double a = dx * dx + dy * dy;
  const double b = 2 * (dx * p0.x + dy * p0.y);
  const double c = p0.x * p0.x + p0.y * p0.y - r * r;
  if (a == 0) {
    if (c <= 0) return SkyCrossing{0, 1};
    return std::nullopt;
  }
  const double discriminant = b * b - 4 * a * c;
  if (discriminant < 0) return std::nullopt;
  const double root = std::sqrt(discriminant);
  const double s1 = (-b - root) / (2 * a);
  const double s2 = (-b + root) / (2 * a);
  if (s2 < 0 || s1 > 1) return std::nullopt;
  return clamped(s1, s2);
}

std::optional<SkyCrossing> rectangleCrossing(const common::SkyFraming& framing, const SkySample& earlier,
                                             const SkySample& later) {
  const PlanePoint p0 = offsetFromCentre(framing, earlier);
  const PlanePoint p1 = offsetFromCentre(framing, later);
  const double dx = p1.x - p0.x;
  const double dy = p1.y - p0.y;
  const double edges[4][2] = {
      {-dx, p0.x + framing.halfWidth},
      {dx, framing.halfWidth - p0.x},
      {-dy, p0.y + framing.halfHeight},
      {dy, framing.halfHeight - p0.y},
  };
  double entry = 0;
  double exit = 1;
  for (const auto& [p, q] : edges) {
    if (p == 0) {
      if (q < 0) return std::nullopt;
      continue;
    }
    const double t = q / p;
    if (p < 0) {
      if (t > exit) return std::nullopt;
      entry = std::max(entry, t);
    } else {
      if (t < entry) return std::nullopt;
      exit = std::min(exit, t);
    }
  }
  return clamped(entry, exit);
}

std::optional<SkyCrossing> stepCrossing(const common::SkyFraming& framing, const SkySample& earlier,
                                        const SkySample& later) {
  return framing.rectangular ? rectangleCrossing(framing, earlier, later) : circleCrossing(framing, earlier, later);
}

}  // namespace orvane::home
