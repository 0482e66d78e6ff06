#include "astronomy/engine/julian_day.h"
#include "base/angle_math.h"

#include <cmath>

namespace orvane::astro {

double julianDayOfCalendarDate(int year, int month, double day) {
  if (month < 3) {
    year -= 1;
    month += 12;
  }
  const double a = std::floor(year / 100.0);
  const double b = 2.0 - a + std::floor(a / 4.0);
  return std::floor(365.25 * (year + 4716)) + std::floor(30.6001 * (month + 1)) + day + b - 1524.5;
}

double julianDateOf(const base::ZonedDateTime& dateTime) {
  const base::WallClock f = base::WallClock::of(dateTime.toUtc());
  const double dayFraction =
      (f.hour + (f.minute + (f.second + f.millisecond / 1000.0) / 60.0) / 60.0) / 24.0;
  return julianDayOfCalendarDate(static_cast<int>(f.year), f.month, f.day + dayFraction);
}

double localSiderealDegrees(const base::ZonedDateTime& dateTime, double longitude) {
  const double jd = julianDateOf(dateTime);
  const double t = (jd - 2451545.0) / 36525.0;
  const double degrees = 280.46061837 + 360.98564736629 * (jd - 2451545.0) +
                         t * t * (0.000387933 - t / 3.871e7) + longitude;
  return base::normalizeDegrees(degrees);
}

double julianDayAtDate(int year, int month, int day) { return julianDayOfCalendarDate(year, month, day); }

double julianDayAtLocalTime(int year, int month, int day, int hour, int minute, int offsetMinutes,
                            double seconds) {
  return julianDayAtDate(year, month, day) +
         (hour + (minute + offsetMinutes + seconds / 60.0) / 60.0) / 24.0;
}

double julianDayForDateTime(int year, int month, int day, int hour, int minute, int second) {
  return julianDayAtDate(year, month, day) + (hour + minute / 60.0 + second / 3600.0) / 24.0;
}

double greenwichSiderealHoursAt0h(int year, int month, int day) {
  const double t = (julianDayForDateTime(year, month, day) - 2451545.0) / 36525.0;
  const double theta = t * ((0.000387933 - t / 3.871e7) * t + 36000.770053608) + 100.46061837;
  return (theta - 360.0 * std::floor(theta / 360.0)) / 15.0;
}

double localSiderealHours(int year, int month, int day, int hour, int minute, int offsetMinutes,
                          double westLongitude, double seconds) {
  double lst = greenwichSiderealHoursAt0h(year, month, day) +
               (hour + (minute + offsetMinutes + seconds / 60.0) / 60.0) * 1.00273790935 -
               westLongitude / 15.0;
  if (!std::isfinite(lst)) return lst - lst;  // an infinite input gives NaN, never a loop
  // Whole days added while below 0 and taken away while above 24 (24 itself stays).
  if (lst < 0.0) lst += 24.0 * std::ceil(-lst / 24.0);
  if (lst > 24.0) lst -= 24.0 * std::ceil((lst - 24.0) / 24.0);
  return lst;
}

}  // namespace orvane::astro
