#include "common/context/planning_dates.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "astronomy/time_zones/services/selected_time_zone.h"

namespace orvane::common::inline context {

namespace {

constexpr double kMillisecondsPerDay = 86'400'000.0;

std::int64_t localMidnightMilliseconds(const base::DateTime& t) {
  return base::DateTime::local(t.year(), t.month(), t.day()).millisecondsSinceEpoch();
}

}  // namespace

base::DateTime planningWallClock(const base::DateTime& t) {
  const base::ZonedDateTime z = platform::toSelectedTimeZone(t);
  return base::DateTime::local(z.year(), z.month(), z.day(), z.hour(), z.minute(), z.second(),
                                   z.millisecond());
}

double dayFractionOf(const base::DateTime& t) {
  return static_cast<double>(t.millisecondsSinceEpoch() - localMidnightMilliseconds(t)) / kMillisecondsPerDay;
}

base::DateTime dateAtDayOffset(const base::DateTime& t, double dayFraction) {
  if (!std::isfinite(dayFraction)) throw std::invalid_argument("dateAtDayOffset: the day fraction is not finite");
  const std::int64_t offset = std::llround(dayFraction * kMillisecondsPerDay);
  return base::DateTime::fromMillisecondsSinceEpoch(localMidnightMilliseconds(t) + offset, false);
}

double timeZoneOffsetHours(const base::DateTime& t) {
  return static_cast<double>(platform::selectedZoneOffset(t).inMinutes()) / 60.0;
}

}  // namespace orvane::common::context
