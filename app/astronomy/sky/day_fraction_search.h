#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "astronomy/engine/horizon.h"
#include "base/wall_clock.h"

namespace orvane::astro::sky {

// Times of a local calendar day as fractions of it: 0 is the local midnight
// at the start of the day, 1 the next one, counted at a fixed UTC offset
// (hours, east positive). Two negative codes mean there is no crossing that
// day: −1 when the body was at or above the target at the start of the day,
// −2 when it was below.

// Altitude tolerance of the crossing searches, degrees.
inline constexpr double kCrossingAltitudeTolerance = 0.0040472;

// A body's altitude (degrees) at `seconds` (0..3600) after the whole hour
// `hour` (0..24) of the local day.
using DayAltitude = std::function<double(int hour, double seconds)>;

// The day fraction in [0, 1] at which `altitudeAt` crosses the target
// altitude (degrees) rising or setting, or −1 (at or above the target at the
// day's start) / −2. The hourly samples are bisected to an hour that brackets
// the crossing (the first bracketing hour in order when halving finds none),
// then findCrossingSecond searches that hour's seconds.
double searchAltitudeCrossing(const DayAltitude& altitudeAt, bool rising, double targetAltitude);

// The day fraction in [0, 1] at which the Sun's centre crosses the target
// altitude (degrees) rising or setting, or −1 / −2. Hourly samples bracket the
// crossing, a search over the seconds of the bracket's first hour finds it;
// refraction is normal for targets of −1 degree and higher, none below.
double searchSunAltitudeOnDate(int year, int month, int day, bool rising, double latitude, double longitude,
                               double utcOffsetHours, double targetAltitude);

// The moonrise (rise true) or moonset of the local day as a fraction in
// [0, 1), or −1 when there is none and the Moon's upper limb stays above
// −34 arc minutes at the day's start, −2 when below.
double moonRiseSetDayFraction(int year, int month, int day, bool rise, double latitude, double longitude,
                              double utcOffsetHours);

// The Sun's altitude (degrees) at hour h, minute 0 and `seconds` (0..3600) of
// the local day.
double sunAltitudeAtSecond(int year, int month, int day, int hour, double seconds, double latitude, double longitude,
                           double utcOffsetHours, astro::Refraction refraction);

// A whole second in [low, high] at which `altitudeAt` is within the tolerance
// of the target, searching halves of the range whose end values bracket it;
// a negative number (the complement of an insertion point) when none is found.
// lowValue and highValue are the altitudes at the two ends.
int findCrossingSecond(const std::function<double(int second)>& altitudeAt, int low, int high, bool rising,
                       double lowValue, double highValue, double target);

// The hour 0..23 at which the Moon stands lowest, read from a day's 10-minute
// samples (Sun altitude, Sun azimuth, Moon altitude, Moon azimuth from local
// midnight): the first strictly lowest of the on-the-hour Moon altitudes;
// values that are not numbers never win; 0 when none qualifies. The day's
// Moon path is drawn over 24 hours from there.
int lowestMoonAltitudeHour(const std::vector<double>& samples);

// Whole days from the reference's calendar date to the event's (fields read
// as given, truncated toward zero): an event at 00:30 on the next day is 1.
std::int64_t eventDayOffset(const base::WallClock& eventTime, const base::WallClock& referenceDate);

}  // namespace orvane::astro::sky
