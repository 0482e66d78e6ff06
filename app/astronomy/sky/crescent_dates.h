#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "astronomy/sky/yallop_crescent_visibility.h"
#include "base/wall_clock.h"

namespace orvane::astro::sky {

// The reference place of the Umm al-Qura month rule: latitude, longitude
// (degrees), height 0, local time UTC+3.
inline constexpr double kUmmAlQuraLatitude = 21.4225;
inline constexpr double kUmmAlQuraLongitude = 39.8262;
inline constexpr int kUmmAlQuraUtcOffsetHours = 3;

// The calendar date (year, month, day; the clock fields 0) on which the
// lunar month after the new moon (UTC milliseconds of the conjunction)
// begins by the Umm al-Qura rule: the day after the first of the evenings of
// the conjunction's local day and the two following on which the
// conjunction comes before sunset and the Moon sets after the Sun at the
// reference place. None when no such evening comes.
std::optional<base::WallClock> ummAlQuraMonthStart(std::int64_t newMoonMilliseconds);

// How the caller's display zone reads instants: the wall clock at an instant
// (UTC milliseconds) and the instant of a wall clock.
struct LocalClock {
  std::function<base::WallClock(std::int64_t utcMilliseconds)> readingAt;
  std::function<std::int64_t(const base::WallClock& reading)> instantOf;
};

struct HilalDate {
  base::WallClock date;  // the local date, clock fields 0
  CrescentVisibility visibility;
};

// The first local date, of the new moon's day and the three after it, whose
// evening crescent is easily visible at the place (Yallop zone a or b, lit
// fraction at most 0.25); none when the crescent stays in zones c to f.
std::optional<HilalDate> firstHilalDate(std::int64_t newMoonMilliseconds, double latitude, double longitude,
                                        const LocalClock& clock);

}  // namespace orvane::astro::sky
