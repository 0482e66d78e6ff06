#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "astronomy/engine/horizon.h"
#include "astronomy/engine/sky_point.h"
#include "base/zoned_date_time.h"

namespace orvane::astro {

// The Sun for one place and instant: altitude (degrees, with the caller's
// refraction), azimuth (degrees), half its apparent diameter (degrees) and its
// distance from the observer (km).
struct SunSkyState : AltAz {
  double semiDiameter;
  double distanceKm;
};

// A planet's J2000 geocentric right ascension and declination (in point, not
// of date) and its geocentric distance in AU.
struct PlanetPosition {
  SkyPoint point;
  double distance;
};

// The Sun's state for an observer at height 0.
SunSkyState sunPositionAt(const base::ZonedDateTime& dateTime, double latitude, double longitude,
                          Refraction refraction = Refraction::Normal);
// The same for local civil fields (seconds keep their fraction), a zone
// offset (hours) and a daylight offset (whole hours); normal refraction.
SunSkyState sunPositionAtCivilTime(double latitude, double longitude, int year, int month, int day, int hour,
                                   int minute, double seconds, double zoneOffsetHours, int daylightOffsetHours);
// The Sun's geometric {altitude, azimuth} in degrees, no refraction.
std::pair<double, double> sunAltAzAt(const base::ZonedDateTime& dateTime, double latitude, double longitude);
// The Sun's altitude (degrees, normal refraction) at Unix milliseconds.
double sunAltitudeAt(std::int64_t millisecondsSinceEpoch, double latitude, double longitude);
// The Moon's altitude (degrees, normal refraction) at Unix milliseconds.
double moonAltitudeAt(std::int64_t millisecondsSinceEpoch, double latitude, double longitude);
// Fraction 0..1 of a disc of the given semi-diameter above the horizon at an altitude (degrees).
double visibleDiscFraction(double altitude, double semiDiameter);
// One planet's geocentric position, as planetPositions gives it.
PlanetPosition planetPositionAt(Body body, const AstroTime& time);
// Geocentric positions of the named planets ("Mercury" … "Pluto"), in the order
// of the names; unknown names are skipped. Without names: Mercury to Saturn.
std::vector<std::pair<std::string, PlanetPosition>> planetPositions(
    const base::ZonedDateTime& dateTime, const std::optional<std::vector<std::string>>& names = std::nullopt);

}  // namespace orvane::astro
