/*
 * Computes sunrise and sunset as fractions of a local day in two passes of a closed formula. The
 * public functions differ only in the rise flag they give dayFraction. It calls eventMinutes with
 * the Sun's position at local noon, then again with the position at the first estimate, and shifts
 * the refined UTC minutes to local time.
 */
#include "astronomy/sky/simple_sun_day_fraction.h"

#include <algorithm>
#include <cmath>

#include "astronomy/engine/low_precision_sun.h"
#include "base/angle_math.h"
#include "base/civil_calendar.h"

namespace orvane::astro::sky {

namespace {

constexpr double kMaxLatitude = 89.8;

// Julian centuries since J2000.0 of the UTC minute of the civil date.
double centuriesAt(int year, int month, int day, double utcMinutes) {
  // At 720 UTC minutes on 2000-01-01, day 10957 since 1970, the Julian day is 10957 + 2440587.5 +
  // 0.5 = 2451545.0, so the result is 0.
  const double daysSinceEpoch = static_cast<double>(base::daysFromCivil<long long>(year, month, day));
  const double julianDay = daysSinceEpoch + 2440587.5 + utcMinutes / 1440.0;
  return (julianDay - 2451545.0) / 36525.0;
}

// UTC minutes of the event for the solar position at `minutes`; negative
// sentinels pass through.
double eventMinutes(double latitude, double longitude, int year, int month, int day, bool rise, double minutes) {
  const double t = centuriesAt(year, month, day, minutes);
  const double hourAngle = sunriseHourAngle(latitude, approxSunDeclination(t));
  if (hourAngle < 0) return hourAngle;
  const double hourAngleDegrees = base::toDegrees(hourAngle);
  const double signedAngle = rise ? hourAngleDegrees : -hourAngleDegrees;
  // Four minutes per degree: at longitude 15 with an hour angle of 90 degrees, sunrise is 720 - 4
  // x 105 = 300 and sunset 720 - 4 x (15 - 90) = 1020, before the equation of time is taken off.
  return 720.0 - 4.0 * (longitude + signedAngle) - approxEquationOfTime(t);
}

double dayFraction(double latitude, double longitude, int year, int month, int day, double utcOffsetHours,
                   double extraHours, bool rise) {
  const double clamped = std::clamp(latitude, -kMaxLatitude, kMaxLatitude);
  const double localNoonUtc = 720.0 - 4.0 * longitude;
  const double first = eventMinutes(clamped, longitude, year, month, day, rise, localNoonUtc);
  if (first < 0) return first;
  const double refined = eventMinutes(clamped, longitude, year, month, day, rise, first);
  if (refined < 0) return refined;
  const double fraction = (refined + 60.0 * utcOffsetHours + 60.0 * extraHours) / 1440.0;
  // Taking off the floor wraps both ways: 1.2 becomes 0.2 and -0.1 becomes 0.9. Which date the
  // event fell on is lost here.
  return fraction - std::floor(fraction);
}

}  // namespace

double sunriseDayFraction(double latitude, double longitude, int year, int month, int day, double utcOffsetHours,
                          double extraHours) {
  return dayFraction(latitude, longitude, year, month, day, utcOffsetHours, extraHours, true);
}

double sunsetDayFraction(double latitude, double longitude, int year, int month, int day, double utcOffsetHours,
                         double extraHours) {
  return dayFraction(latitude, longitude, year, month, day, utcOffsetHours, extraHours, false);
}

}  // namespace orvane::astro::sky
