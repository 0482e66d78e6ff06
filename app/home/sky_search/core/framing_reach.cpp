#include "home/sky_search/core/framing_reach.h"

#include <algorithm>
#include <cmath>

#include "base/angle_math.h"

namespace orvane::home {
namespace {

// Rounding in the trigonometry stays far below this.
constexpr double kArcSlack = 1e-7;

double boxArc(const common::SkyFraming& framing, const common::SkyDirection& direction) {
  // Altitude differences never exceed the arc between two directions.
  const double altitudeGap = std::abs(direction.altitude - framing.centreAltitude) - framing.halfHeight;
  double azimuthGap = 0;
  const double azimuthOffset = std::abs(common::azimuthDelta(direction.azimuth, framing.centreAzimuth));
  if (framing.halfWidth < 180 && azimuthOffset > framing.halfWidth) {
    // The box lies between the vertical circles of its two azimuth edges: a
    // path into it crosses one of them. The arc to the nearer one is
    // asin(cos(altitude) sin(gap)), or the zenith distance once the gap passes 90°.
    const double gap = std::min(azimuthOffset - framing.halfWidth, 90.0);
    const double s = std::clamp(base::cosDegrees(direction.altitude) * base::sinDegrees(gap), 0.0, 1.0);
    azimuthGap = base::toDegrees(std::asin(s));
  }
  return std::max(altitudeGap, azimuthGap);
}

double boxEdgeArc(const common::SkyFraming& framing, const common::SkyDirection& direction) {
  const double altitudeMargin = framing.halfHeight - std::abs(direction.altitude - framing.centreAltitude);
  if (!(framing.halfWidth < 180)) return altitudeMargin;
  // A path out through an azimuth edge crosses that edge's vertical circle.
  const double azimuthMargin =
      std::min(framing.halfWidth - std::abs(common::azimuthDelta(direction.azimuth, framing.centreAzimuth)), 90.0);
  const double s = std::clamp(base::cosDegrees(direction.altitude) * base::sinDegrees(azimuthMargin), -1.0, 1.0);
  return std::min(altitudeMargin, base::toDegrees(std::asin(s)));
}

}  // namespace

double arcToFramingEdge(const common::SkyFraming& framing, const common::SkyDirection& direction) {
  if (!common::isInsideFraming(framing, direction)) return 0.0;
  const double arc = framing.rectangular
                         ? boxEdgeArc(framing, direction)
                         : framing.halfWidth - common::angularDistance(framing.centre(), direction);
  // A NaN fails the comparison and counts as 0.
  return arc - kArcSlack > 0 ? arc - kArcSlack : 0.0;
}

std::int64_t secondsSurelyInside(const common::SkyFraming& framing, const common::SkyDirection& direction) {
  return secondsShortOf(arcToFramingEdge(framing, direction));
}

double arcToFraming(const common::SkyFraming& framing, const common::SkyDirection& direction) {
  const double arc = framing.rectangular
                         ? boxArc(framing, direction)
                         : common::angularDistance(framing.centre(), direction) - framing.halfWidth;
  // A NaN fails the comparison and counts as 0.
  return arc - kArcSlack > 0 ? arc - kArcSlack : 0.0;
}

std::int64_t secondsShortOf(double arc) {
  // In j seconds a target covers at most j × limit degrees. At exactly
  // arc / limit it might cover the arc, so a whole quotient is not counted.
  const double seconds = arc / kSkyMotionLimit;
  if (!(seconds >= 1)) return 0;
  constexpr double kLongest = 1e9;  // a year holds far fewer seconds
  const auto whole = static_cast<std::int64_t>(std::floor(std::min(seconds, kLongest)));
  return static_cast<double>(whole) == seconds ? whole - 1 : whole;
}

std::int64_t secondsSurelyOutside(const common::SkyFraming& framing, const common::SkyDirection& direction) {
  // Touching the edge counts as inside.
  return secondsShortOf(arcToFraming(framing, direction));
}

}  // namespace orvane::home
