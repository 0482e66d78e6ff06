/*
 * Turns a comet's orbital elements into sky position, distance and brightness, leaving the orbit
 * and magnitude arithmetic to the astro engine. minorBodyHorizontalPosition takes one geometry
 * from minorBodyEphemeris, converts it to altitude and azimuth, and asks cometMagnitudeAt for two
 * magnitudes, which goes back to minorBodyEphemeris for the distances. Nothing is kept between
 * calls.
 */
#include "planning/comets_meteors/core/minor_body_ephemeris.h"

#include <algorithm>
#include <cmath>

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/comet_magnitude.h"
#include "astronomy/engine/sky_point.h"
#include "base/angle_math.h"

namespace orvane::planning {

MinorBodyEphemerisPoint minorBodyEphemeris(const CometOrbitalElements& elements, double julianDay) {
  return astro::minorBodyEphemeris(elements.orbit, julianDay);
}

std::optional<double> cometMagnitudeAt(const CometEntry& comet, std::optional<double> slopeOverride,
                                       std::optional<double> absoluteOverride, double julianDay) {
  std::optional<astro::OrbitalElements> orbit;
  if (comet.elements) orbit = comet.elements->orbit;
  const CometOrbitalElements* elements = comet.elements ? &*comet.elements : nullptr;
  // The callback takes r and delta from the entry's own elements, not from the orbit it is handed.
  // Its pointer refers into comet, so it must not be kept beyond this call.
  return astro::cometMagnitude(
      {orbit, comet.absoluteMagnitude, comet.slope}, slopeOverride, absoluteOverride, julianDay,
      [elements](const astro::OrbitalElements&, double jd) {
        const MinorBodyEphemerisPoint point = minorBodyEphemeris(*elements, jd);
        return astro::MinorBodyDistances{point.r, point.delta};
      });
}

std::optional<CometSkyState> minorBodyHorizontalPosition(const CometEntry& comet, const base::ZonedDateTime& time,
                                                         double latitude, double longitude,
                                                         std::optional<double> slopeOverride,
                                                         std::optional<double> absoluteOverride) {
  if (!comet.elements) return std::nullopt;
  const double jd = astro::julianDay(time);
  const MinorBodyEphemerisPoint point = minorBodyEphemeris(*comet.elements, jd);
  astro::SkyPoint sky(point.rightAscension, point.declination);
  const astro::AltAz altAz = astro::skyPointAltAzAtDateTime(sky, time, latitude, longitude);
  const auto now = cometMagnitudeAt(comet, slopeOverride, absoluteOverride, jd);
  const auto later = cometMagnitudeAt(comet, slopeOverride, absoluteOverride, jd + 7.0);
  // Negative means brightening: 9.0 now and 8.4 in seven days give about -0.6. A 0.0 also stands
  // for an unknown magnitude, so it does not prove a steady comet.
  const double change = now && later ? *later - *now : 0.0;
  return CometSkyState{altAz.altitude, altAz.azimuth, point.elongation, now, change, point.delta};
}

}  // namespace orvane::planning
