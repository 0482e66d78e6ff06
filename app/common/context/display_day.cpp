#include "common/context/display_day.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "astronomy/time_zones/services/selected_time_zone.h"
#include "common/context/engine_date_time.h"
#include "common/context/planning_dates.h"

namespace orvane::common::inline context {

namespace {

constexpr double kMillisecondsPerDay = 86'400'000.0;

std::int32_t offsetSeconds(double utcOffsetHours) {
  return static_cast<std::int32_t>(std::llround(utcOffsetHours * 3'600.0));
}

// The instant at which the display zone's clocks show 00:00 of the date.
base::DateTime displayMidnight(const base::DateTime& date) {
  return platform::toSelectedTimeZoneWallClock(base::WallClock{date.year(), date.month(), date.day()});
}

}  // namespace

DisplayDay::DisplayDay(const base::DateTime& date)
    : DisplayDay(date, timeZoneOffsetHours(displayMidnight(date))) {}

DisplayDay::DisplayDay(const base::DateTime& date, double utcOffsetHours)
    : midnight_(base::ZonedDateTime::fromWallClock({date.year(), date.month(), date.day()},
                                                   offsetSeconds(utcOffsetHours))) {}

double DisplayDay::utcOffsetHours() const { return midnight_.offsetSeconds() / 3'600.0; }

base::DateTime DisplayDay::at(double dayFraction) const {
  if (!std::isfinite(dayFraction)) throw std::invalid_argument("A fraction of the planning day is not finite");
  const std::int64_t offset = std::llround(dayFraction * kMillisecondsPerDay);
  return displayClockAt(base::ZonedDateTime::fromMillisecondsSinceEpoch(midnight_.millisecondsSinceEpoch() + offset));
}

base::DateTime DisplayDay::at(const base::WallClock& reading) const {
  return displayClockAt(base::ZonedDateTime::fromWallClock(reading, midnight_.offsetSeconds()));
}

double DisplayDay::fractionOf(const base::DateTime& wallClock) const {
  const std::int64_t ms =
      displayWallClockToEngine(wallClock).millisecondsSinceEpoch() - midnight_.millisecondsSinceEpoch();
  return static_cast<double>(ms) / kMillisecondsPerDay;
}

}  // namespace orvane::common::context
