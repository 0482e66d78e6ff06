#include "home/sky_search/core/sky_crossing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "base/angle_math.h"
#include "home/sky_search/core/framing_reach.h"

namespace orvane::home {
namespace {

struct PlanePoint {
  double x = 0;
  double y = 0;
};

PlanePoint offsetFromCentre(const common::SkyFraming& framing, const SkySample& s) {
  return {common::azimuthDelta(s.azimuth, framing.centreAzimuth), s.altitude - framing.centreAltitude};
}

// The sample in the azimuthal equidistant projection about the framing's
// centre: its great-circle distance from the centre, in the direction of its
// bearing from the centre (y towards the zenith). A circle on the sky is a
// circle of the same radius there; in plain azimuth and altitude offsets it
// is stretched by 1 / cos(altitude) across.
PlanePoint equidistantFromCentre(const common::SkyFraming& framing, const SkySample& s) {
  const double distance = common::angularDistance(framing.centre(), s.direction());
  const double deltaAzimuth = s.azimuth - framing.centreAzimuth;
  const double across = base::cosDegrees(s.altitude) * base::sinDegrees(deltaAzimuth);
  const double up = base::cosDegrees(framing.centreAltitude) * base::sinDegrees(s.altitude) -
                    base::sinDegrees(framing.centreAltitude) * base::cosDegrees(s.altitude) *
                        base::cosDegrees(deltaAzimuth);
  const double length = std::hypot(across, up);
  // At the centre (and its opposite) the bearing is undefined and the distance says all.
  if (!(length > 0)) return {0, distance};
  return {distance * across / length, distance * up / length};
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
  const PlanePoint p0 = equidistantFromCentre(framing, earlier);
  const PlanePoint p1 = equidistantFromCentre(framing, later);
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

std::optional<SkyCrossing> bentTrackCrossing(const SkySampleAtTime& sampleAt, const common::SkyFraming& framing,
                                             const TimedSkySample& earlier, const TimedSkySample& later) {
  const std::int64_t start = earlier.time.microsecondsSinceEpoch();
  const std::int64_t end = later.time.microsecondsSinceEpoch();
  if (end <= start) return std::nullopt;
  const auto fractionAt = [&](std::int64_t micros) {
    const double f = static_cast<double>(micros - start) / static_cast<double>(end - start);
    return SkyCrossing{f, f};
  };
  const double arcAtEnd = arcToFraming(framing, later.sample.direction());
  std::optional<std::int64_t> closest;
  double closestArc = 0;
  std::int64_t at = start;
  SkySample sample = earlier.sample;
  while (true) {
    const double arc = arcToFraming(framing, sample.direction());
    const std::int64_t surelyOutside = secondsShortOf(arc);
    if (surelyOutside == 0) {
      if (common::isInsideFraming(framing, sample.direction())) return fractionAt(at);
      if (!closest || arc < closestArc) {
        closest = at;
        closestArc = arc;
      }
    }
    // To be inside before the end the target must cover this arc, and then
    // the arc out to where it is at the end, in the time left.
    const double secondsLeft = static_cast<double>(end - at) / 1e6;
    const std::int64_t next = at + std::max<std::int64_t>(surelyOutside, 1) * 1'000'000;
    if (next >= end || !(arc + arcAtEnd <= kSkyMotionLimit * secondsLeft)) break;
    at = next;
    sample = sampleAt(base::ZonedDateTime(at, earlier.time.offsetSeconds())).sample;
  }
  if (closest) return fractionAt(*closest);
  return std::nullopt;
}

}  // namespace orvane::home
