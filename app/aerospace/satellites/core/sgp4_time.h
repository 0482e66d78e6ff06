#pragma once

#include "aerospace/satellites/core/sgp4_record.h"
#include "base/date_time.h"

namespace orvane::aerospace {

// Element-set epochs and Julian dates. Two-digit years 00-56 are 2000-2056,
// 57-99 are 1957-1999.

// The Julian date of a year and day of the year (day 1.0 is 1 January 0h UTC).
JulianDate julianDateOfYearDay(int year, double dayOfYear);

// The Julian date of an epoch field YYDDD.dddddddd.
JulianDate tleEpochToJulianDate(double epoch);

// The UTC instant of a Julian date, to the microsecond (truncated).
base::DateTime julianDateToDateTime(JulianDate date);

// Minutes from the elements' epoch to `instant` (whole microseconds).
double minutesSinceEpoch(const TleElements& elements, const base::DateTime& instant);

// The year of an epoch field by the two-digit rule, and its day of the year.
int tleEpochYear(double epoch);
double tleEpochDayOfYear(double epoch);

}  // namespace orvane::aerospace
