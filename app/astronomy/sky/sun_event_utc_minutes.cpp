#include "astronomy/sky/sun_event_utc_minutes.h"

#include "astronomy/engine/low_precision_sun.h"
#include "base/angle_math.h"

namespace orvane::astro::sky {
namespace {

using HourAngleFunction = double (*)(double latitude, double declination);

bool isMarker(double value) { return value == -1.0 || value == -2.0; }

// One pass of the NOAA procedure with the Sun's position at `minutes` after
// 0 h UT of the date: the event's UTC minutes, or the hour-angle marker.
double eventMinutesAt(double julianDayAt0h, double latitude, double westLongitude, HourAngleFunction hourAngleOf,
                      double minutes) {
  const double t = (julianDayAt0h + minutes / 1440.0 - 2451545.0) / 36525.0;
  const double equationOfTime = approxEquationOfTime(t);
  const double hourAngle = hourAngleOf(latitude, approxSunDeclination(t));
  if (isMarker(hourAngle)) return hourAngle;
  // A sunset's hour angle is negative, which turns the subtraction into an addition.
  return (westLongitude - base::toDegrees(hourAngle)) * 4.0 + 720.0 - equationOfTime;
}

double twoPassMinutes(double julianDayAt0h, double latitude, double westLongitude, HourAngleFunction hourAngleOf) {
  const double first = eventMinutesAt(julianDayAt0h, latitude, westLongitude, hourAngleOf, 0.0);
  if (isMarker(first)) return first;
  return eventMinutesAt(julianDayAt0h, latitude, westLongitude, hourAngleOf, first);
}

}  // namespace

double sunriseUtcMinutes(double julianDayAt0h, double latitude, double westLongitude) {
  return twoPassMinutes(julianDayAt0h, latitude, westLongitude, &sunriseHourAngle);
}

double sunsetUtcMinutes(double julianDayAt0h, double latitude, double westLongitude) {
  return twoPassMinutes(julianDayAt0h, latitude, westLongitude, &sunriseHourAngleNegated);
}

}  // namespace orvane::astro::sky
