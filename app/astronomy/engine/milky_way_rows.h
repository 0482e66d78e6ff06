#pragma once

#include <cstdint>
#include <optional>
#include <utility>

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/horizon.h"
#include "astronomy/engine/observer.h"

namespace orvane::astro {

// One night of the Milky Way composition sheet, at the instant the sky has
// turned to the target sidereal time. Degrees unless stated.
struct MilkyWayCompositionRow {
  std::int64_t timeMs;  // Unix milliseconds
  double mwcAlt, mwcAz;  // galactic core, no refraction
  double moonAlt, moonAz;  // normal refraction
  double moonIllum;        // lit fraction 0..1
  double moonDistKm;       // from the observer
  double moonPa;           // moonPhase, 0..360
  double gap;              // angle between the Moon and the core
  double sunAlt, sunAz;    // no refraction
  double sArE, sArA;       // highest point of the galactic equator on the core side
  double wArE, wArA;       // the same on the anticentre side
};

// The core's J2000 right ascension (hours) and declination (degrees).
inline constexpr double kGalacticCoreRa = 17.761122222222223;
inline constexpr double kGalacticCoreDec = -29.00775;

// The core at an instant (Unix milliseconds) for an observer at latitude and
// longitude (degrees) and height 0: geometric altitude and azimuth in
// degrees, no refraction.
AltAz galacticCenterAltAz(std::int64_t timeMs, double latitude, double longitude);

// The row of a local calendar date: the first instant after that date's local
// midnight at which the local sidereal time is targetSiderealTime (hours);
// none when the Sun's geometric altitude then is at or above maxSunAltitude.
// utcOffsetSeconds is the local zone's offset at that midnight, east of UTC.
std::optional<MilkyWayCompositionRow> milkyWayCompositionRowAt(const Observer& observer, int year, int month, int day,
                                                               std::int32_t utcOffsetSeconds, double longitude,
                                                               double targetSiderealTime, double maxSunAltitude);
// The same from the instant the day begins (Unix milliseconds), for callers
// that resolve the day's midnight by a zone's rules.
std::optional<MilkyWayCompositionRow> milkyWayCompositionRowAfter(const Observer& observer, std::int64_t dayStartMs,
                                                                  double longitude, double targetSiderealTime,
                                                                  double maxSunAltitude);
// The row of one instant (Unix milliseconds).
MilkyWayCompositionRow milkyWayCompositionRow(std::int64_t timeMs, const Observer& observer, double longitude);
// {altitude, azimuth} of the highest point of the galactic equator on the
// anticentre side (galactic longitude 120..240) or the core side (up to 60 or from 300).
std::pair<double, double> galacticArcHighPoint(const AstroTime& time, const Observer& observer,
                                               bool anticentreSide, double longitude);
// Angle between two altitude-azimuth directions, degrees.
double altAzSeparation(double alt1, double az1, double alt2, double az2);

}  // namespace orvane::astro
