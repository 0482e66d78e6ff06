#include "common/context/planning_dates.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "astronomy/time_zones/services/selected_time_zone.h"

namespace orvane::common::inline context {

namespace {

constexpr double kMillisecondsPerDay = 86'400'000.0;

std::int64_t localMidnightMilliseconds(const platform::DateTime& t) {
  return platform::DateTime::local(t.year(), t.month(), t.day()).millisecondsSinceEpoch();
}

}  // namespace

platform::DateTime planningWallClock(const platform::DateTime& t) {
  const platform::ZonedDateTime z = platform::toSelectedTimeZone(t);
  return platform::DateTime::local(z.year(), z.month(), z.day(), z.hour(), z.minute(), z.second(),
                                   z.millisecond());
}

double dayFractionOf(const platform::DateTime& t) {
  return static_cast<double>(t.millisecondsSinceEpoch() - localMidnightMilliseconds(t)) / kMillisecondsPerDay;
}

platform::DateTime dateAtDayOffset(const platform::DateTime& t, double dayFraction) {
  if (!std::isfinite(dayFraction)) throw std::invalid_argument("dateAtDayOffset: the day fraction is not finite");
  const std::int64_t offset = std::llround(dayFraction * kMillisecondsPerDay);
  return platform::DateTime::fromMillisecondsSinceEpoch(localMidnightMilliseconds(t) + offset, false);
}

double timeZoneOffsetHours(const platform::DateTime& t) {
  return static_cast<double>(platform::selectedZoneOffset(t).inMinutes()) / 60.0;
}

}  // namespace orvane::common::context
