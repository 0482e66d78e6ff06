#pragma once

#include "base/zoned_date_time.h"

namespace orvane::astro {

// Julian day of a Gregorian calendar date; day may carry a fraction of the day.
double julianDayOfCalendarDate(int year, int month, double day);

// Julian date of a date-time from its UTC calendar fields, milliseconds
// included, microseconds ignored.
double julianDateOf(const base::ZonedDateTime& dateTime);

// Local mean sidereal time in degrees [0, 360) for a date-time and a longitude
// (degrees, east positive), from its UTC calendar fields.
double localSiderealDegrees(const base::ZonedDateTime& dateTime, double longitude);

// Julian day of 00:00 of a Gregorian date (a value ending in .5).
double julianDayAtDate(int year, int month, int day);

// Julian day of a local clock time; offsetMinutes turns the clock time into UT
// (added to the minutes).
double julianDayAtLocalTime(int year, int month, int day, int hour, int minute, int offsetMinutes,
                            double seconds);

// Julian day of a Gregorian date and whole clock fields (Gregorian rule for every date).
double julianDayForDateTime(int year, int month, int day, int hour = 0, int minute = 0,
                            int second = 0);

// Greenwich mean sidereal time at 00:00 UT of a date, hours [0, 24).
double greenwichSiderealHoursAt0h(int year, int month, int day);

// Local mean sidereal time in hours [0, 24] of a local clock time; the
// longitude counts positive to the west.
double localSiderealHours(int year, int month, int day, int hour, int minute, int offsetMinutes,
                          double westLongitude, double seconds);

}  // namespace orvane::astro
