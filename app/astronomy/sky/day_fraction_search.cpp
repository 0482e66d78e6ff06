/*
 * Finds when in a local day the Sun or Moon crosses an altitude, as a fraction of the day from
 * local midnight, with -1 or -2 in place of a fraction when it has none to give. The Sun's path
 * samples whole hours, narrows to one hour, then lets findCrossingSecond search its seconds;
 * altitudes come through callbacks, so that search is independent of the body. The Moon's path
 * asks the engine's rise and set search instead, and picks its code from the altitude at local
 * midnight. Two helpers at the end scan hourly samples and count calendar days between wall
 * clocks.
 */
#include "astronomy/sky/day_fraction_search.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/body.h"
#include "astronomy/engine/observer.h"
#include "astronomy/engine/rise_set_search.h"
#include "astronomy/engine/sun_shortcuts.h"
#include "astronomy/engine/zone_offset_hours.h"

namespace orvane::astro::sky {

namespace {

constexpr std::int64_t kJ2000EpochMilliseconds = 946'728'000'000;
constexpr double kMillisecondsPerDay = 86'400'000.0;
// The horizon that the Moon's upper limb is compared with: 34 arc minutes.
constexpr double kMoonHorizonAltitude = -0.5666666666666667;

// Both ends count as inside, and a NaN among the values makes the test false.
bool brackets(bool rising, double from, double to, double target) {
  return rising ? (from <= target && target <= to) : (from >= target && target >= to);
}

// The classic binary search of a sorted range, with the tolerance as equality:
// the second found, or the complement of the insertion point.
int binarySearchSecond(const std::function<double(int)>& altitudeAt, int low, int high, bool rising, double target) {
  while (low <= high) {
    const int mid = static_cast<int>(static_cast<unsigned>(low + high) >> 1);
    const double value = altitudeAt(mid);
    if (std::abs(value - target) < kCrossingAltitudeTolerance) return mid;
    const bool before = rising ? value < target : value > target;
    if (before) {
      low = mid + 1;
    } else {
      high = mid - 1;
    }
  }
  // The complement of an insertion point is always negative, so callers can tell it from a found
  // second: 1800 comes back as -1801.
  return ~low;
}

}  // namespace

double sunAltitudeAtSecond(int year, int month, int day, int hour, double seconds, double latitude, double longitude,
                           double utcOffsetHours, astro::Refraction refraction) {
  // The hour can be 24 and the seconds far above 59, so the conversion has to carry both into the
  // larger fields.
  const base::ZonedDateTime at = astro::utcFromLocalFields(year, month, day, hour, 0, 0, seconds, utcOffsetHours);
  return astro::sunPositionAt(at, latitude, longitude, refraction).altitude;
}

// Searches a range whose end values the caller already knows. A half whose ends enclose the target
// goes to the binary search; otherwise both halves may be tried by recursion. A result of 0 or
// more is a second, and a negative one means that none matched within the tolerance.
int findCrossingSecond(const std::function<double(int second)>& altitudeAt, int low, int high, bool rising,
                       double lowValue, double highValue, double target) {
  const int mid = (low + high) / 2;
  // With ends one second apart mid falls on low, which stops the recursion.
  if (mid == low || mid == high) return -1;
  const double midValue = altitudeAt(mid);
  if (std::abs(midValue - target) < kCrossingAltitudeTolerance) return mid;
  // mid has just failed the tolerance test, so this range ends at mid - 1.
  if (brackets(rising, lowValue, midValue, target)) return binarySearchSecond(altitudeAt, low, mid - 1, rising, target);
  if (brackets(rising, midValue, highValue, target)) return binarySearchSecond(altitudeAt, mid, high - 1, rising, target);
  if (midValue < std::min(lowValue, highValue) || midValue > std::max(lowValue, highValue)) return -1;
  // The lower half goes first, so a match there wins over a later one.
  const int lower = findCrossingSecond(altitudeAt, low, mid, rising, lowValue, midValue, target);
  if (lower >= 0) return lower;
  return findCrossingSecond(altitudeAt, mid, high, rising, midValue, highValue, target);
}

double searchAltitudeCrossing(const DayAltitude& altitudeAt, bool rising, double targetAltitude) {
  // The 25 slots cover hours 0 to 24, both midnights included. Each is filled on first use, since
  // the steps below ask for the same hours again and again.
  std::array<std::optional<double>, 25> hourly;
  const auto altitude = [&](int hour) {
    std::optional<double>& slot = hourly[static_cast<std::size_t>(hour)];
    if (!slot) slot = altitudeAt(hour, 0);
    return *slot;
  };
  const double fallback = altitude(0) >= targetAltitude ? -1 : -2;

  int low = 0;
  int high = 24;
  bool found = false;
  while (high - low > 1) {
    // The half is rounded, so a span of 3 hours is split after 2; spans shrink from 24 to 12, 6, 3
    // and then 2 or 1.
    const int mid = low + static_cast<int>(std::lround((high - low) / 2.0));
    if (brackets(rising, altitude(low), altitude(mid), targetAltitude)) {
      high = mid;
    } else if (brackets(rising, altitude(mid), altitude(high), targetAltitude)) {
      low = mid;
    } else {
      // Once a span encloses the target, one of its halves does too, so with ordinary numbers this
      // is reached only on the first pass, while the span is still 0 to 24.
      break;
    }
    found = true;
  }
  if (!found) {
    // The values at midnight and noon can hide a crossing between them, so each pair of
    // neighbouring hours is checked in order.
    for (int hour = low; hour < high; ++hour) {
      if (brackets(rising, altitude(hour), altitude(hour + 1), targetAltitude)) {
        low = hour;
        high = hour + 1;
        found = true;
        break;
      }
    }
  }
  if (!found) return fallback;
  // A match on a whole hour is settled here, before any seconds are searched. high can be 24,
  // which gives 1.0.
  if (std::abs(altitude(low) - targetAltitude) < kCrossingAltitudeTolerance) return low / 24.0;
  if (std::abs(altitude(high) - targetAltitude) < kCrossingAltitudeTolerance) return high / 24.0;

  const int hour = low;
  const auto atSecond = [&](int second) { return altitudeAt(hour, second); };
  int seconds = findCrossingSecond(atSecond, 0, 3600, rising, altitude(low), altitude(high), targetAltitude);
  // When all the seconds probed lie before the target, the insertion point can be 3600, which
  // arrives as -3601 and becomes the end of the hour.
  if (std::abs(seconds) > 3600) seconds = 3600;
  if (seconds < 0) return -2;
  // With low = 6 and 900 seconds this is 6.25 / 24, about 0.2604.
  return (low + seconds / 3600.0) / 24.0;
}

double searchSunAltitudeOnDate(int year, int month, int day, bool rising, double latitude, double longitude,
                               double utcOffsetHours, double targetAltitude) {
  // Refraction lifts the Sun near the horizon only; deep twilight limits are geometric.
  const astro::Refraction refraction =
      (targetAltitude >= -1 || std::isnan(targetAltitude)) ? astro::Refraction::Normal : astro::Refraction::None;
  return searchAltitudeCrossing(
      [&](int hour, double seconds) {
        return sunAltitudeAtSecond(year, month, day, hour, seconds, latitude, longitude, utcOffsetHours, refraction);
      },
      rising, targetAltitude);
}

double moonRiseSetDayFraction(int year, int month, int day, bool rise, double latitude, double longitude,
                              double utcOffsetHours) {
  // Local midnight in UTC milliseconds: for an offset of +8 hours it lies 8 hours before UTC
  // midnight.
  const std::int64_t start = base::DateTime::utc(year, month, day).millisecondsSinceEpoch() -
                             std::llround(utcOffsetHours * 3'600'000.0);
  const astro::AstroTime time(static_cast<double>(start - kJ2000EpochMilliseconds) / kMillisecondsPerDay);
  const astro::Observer observer{latitude, longitude, 0};
  const std::optional<astro::AstroTime> event = astro::searchRiseSet(
      astro::Body::Moon, observer, rise ? astro::Direction::Rise : astro::Direction::Set, time, 1.0);
  if (event) {
    const double fraction = static_cast<double>(astro::astroTimeToEpochMillis(*event) - start) / kMillisecondsPerDay;
    // An event at exactly the next local midnight gives 1 and is left to the following date.
    if (fraction >= 0 && fraction < 1) return fraction;
  }
  const astro::EquatorialCoordinates equatorial =
      astro::computeEquatorial(astro::Body::Moon, time, observer, astro::EquatorEpoch::OfDate);
  const astro::HorizontalCoordinates horizontal =
      astro::computeHorizon(time, observer, equatorial.ra, equatorial.dec, astro::Refraction::None);
  // The arcsine of radius over distance is the Moon's apparent radius, which lifts the centre's
  // altitude to the upper limb. Refraction is left out above because the horizon compared with is
  // already lowered to allow for it.
  const double upperLimb = horizontal.altitude + std::asin(astro::kMoonRadiusAu / equatorial.dist) * 180.0 / std::numbers::pi;
  return upperLimb > kMoonHorizonAltitude ? -1 : -2;
}

}  // namespace orvane::astro::sky

namespace orvane::astro::sky {

// Reads the third number of each hour's first sample, so hour 5 uses index 122. NaN hours are
// skipped, the earliest hour wins a tie, and a short vector ends the scan early. With no usable
// value the result is 0.
int lowestMoonAltitudeHour(const std::vector<double>& samples) {
  constexpr std::size_t kNumbersPerHour = 24;  // six samples of four numbers
  constexpr std::size_t kMoonAltitude = 2;
  int lowestHour = 0;
  bool found = false;
  double lowest = 0;
  for (std::size_t hour = 0; hour < 24 && hour * kNumbersPerHour + kMoonAltitude < samples.size(); ++hour) {
    const double altitude = samples[hour * kNumbersPerHour + kMoonAltitude];
    if (std::isnan(altitude)) continue;
    if (!found || altitude < lowest) {
      found = true;
      lowest = altitude;
      lowestHour = static_cast<int>(hour);
    }
  }
  return lowestHour;
}

std::int64_t eventDayOffset(const base::WallClock& eventTime, const base::WallClock& referenceDate) {
  // Leaving out the clock fields makes the difference a whole number of days: 23:50 to 00:10 on
  // the next date counts as 1, and an event on an earlier date gives a negative count.
  const base::WallClock eventDay{eventTime.year, eventTime.month, eventTime.day};
  const base::WallClock referenceDay{referenceDate.year, referenceDate.month, referenceDate.day};
  return (eventDay.asUtcMicroseconds() - referenceDay.asUtcMicroseconds()) / 86'400'000'000;
}

}  // namespace orvane::astro::sky
