#pragma once

#include "home/sky_ranges/core/sky_range_accumulator.h"
#include "home/sky_ranges/core/sky_range_request.h"

namespace orvane::home {

// One year's rising and setting spans of a request.
struct SkyRangeYear {
  int year = 1970;
  SkyRangeAccumulator rising{};
  SkyRangeAccumulator setting{};
};

// Day fractions: a crossing as a fraction 0 <= f < 1 of the local calendar
// day counted at a whole-hour UTC offset. -1 and -2 mean no crossing that day.

// The spans of the request's startYear, day by day at the longitude's offset.
SkyRangeYear computeSkyRangeYear(const SkyRangeRequest& request);

// The horizon rise (or set) of the day: the Moon's by the engine, the Sun's by
// the NOAA formula, not wrapped into the day.
double crossingDayFraction(const SkyRangeRequest& request, const SkyRangeDay& day, int utcOffsetHours, bool rising);
// The crossing of a raised (or lowered) altitude, degrees.
double altitudeCrossingDayFraction(const SkyRangeRequest& request, const SkyRangeDay& day, int utcOffsetHours,
                                   bool rising, double altitude);
// The body's azimuth (degrees in [0, 360)) at the fraction of the day.
double azimuthAtDayFraction(const SkyRangeRequest& request, const SkyRangeDay& day, int utcOffsetHours,
                            double fraction);

// The time of the local day at which the Moon crosses the target altitude
// (degrees) in the given direction; -1 when it stays above, -2 below.
double searchMoonAltitudeOnDate(int year, int month, int day, bool rising, double latitude, double longitude,
                                double utcOffsetHours, double targetAltitude);

// A zone offset from the longitude alone: round(longitude / 15), halves away
// from zero, clamped to -12..14.
int longitudeUtcOffset(double longitude);

}  // namespace orvane::home
