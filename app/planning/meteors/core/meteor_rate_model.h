#pragma once

#include <optional>

#include "astronomy/engine/horizon.h"
#include "base/date_time.h"
#include "base/zoned_date_time.h"
#include "planning/meteors/core/meteor_shower.h"

namespace orvane::planning {

// Altitude and azimuth in degrees, azimuth 0..360 from north through east;
// the viewfinder reads the same record.
using HorizonDirection = astro::AltAz;

// A circular field of view on the sky, degrees.
struct ViewCone {
  double centreAltitude{};
  double centreAzimuth{};
  double radius{};
};

// The low-precision Moon: lit fraction 0..1, waxing, right ascension in
// hours, declination in degrees.
struct MoonEstimate {
  double illuminatedFraction{};
  bool waxing = false;
  double rightAscension{};
  double declination{};
};

// The astronomical dark of one night: the Sun below −12° from start
// (evening) to end (morning), read in the display time zone.
struct DarkWindow {
  base::ZonedDateTime start;
  base::ZonedDateTime end;
};

// The Sun's apparent geocentric ecliptic longitude of date, degrees 0..360.
double solarLongitudeAt(const base::DateTime& instant);

// The model ZHR zhrMax·10^(−B·|Δλ|), Δλ folded into (−180, 180].
double zhrAtSolarLongitude(const MeteorShowerRecord& shower, double solarLongitude);
double zhrAt(const MeteorShowerRecord& shower, const base::DateTime& instant);

// True when the instant lies within 24·clamp(daysAboveRate(2), 4, 22) whole
// hours of the peak of its own calendar year (UTC).
bool isNearPeak(const MeteorShowerRecord& shower, const base::DateTime& instant);
// The same around the peak of `peakYear`.
bool isNearPeakOf(const MeteorShowerRecord& shower, const base::DateTime& instant, int peakYear);

// The Moon from a two-body orbit with mean elements: no parallax, no
// perturbations; good to a degree or two, enough for moonlight.
MoonEstimate estimateMoon(const base::DateTime& instant);
double moonIlluminatedFraction(const base::DateTime& instant);
// The geometric altitude (degrees) of estimateMoon's position for the place.
double lowPrecisionMoonAltitude(const base::DateTime& instant, double latitude, double longitude);

// 0 in daylight and civil twilight (Sun at −6° or higher), 1 from −12° down,
// linear between.
double twilightFactor(const base::DateTime& instant, double latitude, double longitude);
double twilightFactorForSunAltitude(double sunAltitude);
// How much the Moon leaves of the rate: 1 below the horizon, else
// 1 − 0.78·k·√sin(altitude), never below 0.18.
double meteorMoonFactor(const base::DateTime& instant, double latitude, double longitude);
double meteorMoonFactorFor(double moonAltitude, double illuminatedFraction);
// The share of meteors an artificially lit sky leaves, by the sky's class
// (brightness in mcd/m²; absent or negative is a natural sky).
double skyBrightnessFactor(std::optional<double> brightness);

// Meteors an hour that an observer at the place sees.
double visibleHourlyRate(const MeteorShowerRecord& shower, const base::DateTime& instant,
                         std::optional<double> brightness, double latitude, double longitude);

// The night's window with the Sun below −12°, searched from noon of the
// day the clock shows (the day before when it shows less than 12 hours);
// `instant` is read in the display time zone, and the window's ends carry
// its offset. None when the Sun does not set and then rise through −12°.
std::optional<DarkWindow> darkWindowFor(const base::ZonedDateTime& instant, double latitude, double longitude);
// darkWindowFor behind a one-entry cache keyed by place (2 decimals) and
// whole hours since the epoch.
std::optional<DarkWindow> cachedDarkWindow(const base::ZonedDateTime& instant, double latitude, double longitude);

// The share of the hemisphere that the cone covers: 1 − cos(radius), the
// radius within 1..90°, the share at least 0.002.
double viewConeSkyFraction(const ViewCone& cone);

// Inputs of expectedMeteorCount besides shower, instant and cone.
struct MeteorCountPlace {
  double latitude{};
  double longitude{};
  std::optional<double> skyBrightness;   // mcd/m²
  std::optional<double> accumulationHours;  // absent: all night
  std::int32_t displayOffsetSeconds = 0;  // the display time zone at the instant
};

// Expected meteors in the cone over the accumulation span from the instant
// (or over the rest of the night), integrating visibleHourlyRate in 10- or
// 20-minute steps.
double expectedMeteorCount(const MeteorShowerRecord& shower, const base::DateTime& instant, const ViewCone& cone,
                           const MeteorCountPlace& place);

// The span in minutes and step that expectedMeteorCount integrates.
struct MeteorCountSpan {
  base::DateTime start;
  int minutes = 0;
  int stepMinutes = 0;
};
MeteorCountSpan meteorCountSpan(const base::DateTime& instant, const MeteorCountPlace& place);

}  // namespace orvane::planning
