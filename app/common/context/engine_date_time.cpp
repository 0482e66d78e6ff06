#include "common/context/engine_date_time.h"

#include <cmath>

#include "common/context/planning_dates.h"

namespace orvane::common::inline context {

namespace {

constexpr std::int64_t kMicrosecondsPerMinute = 60'000'000;

}  // namespace

astro::ZonedDateTime toEngineDateTime(const base::DateTime& t) {
  return astro::ZonedDateTime::fromMicrosecondsSinceEpoch(t.microsecondsSinceEpoch(),
                                                          t.timeZoneOffset().inMicroseconds());
}

astro::ZonedDateTime toEngineDateTime(const base::ZonedDateTime& t) {
  return astro::ZonedDateTime::fromMicrosecondsSinceEpoch(t.microsecondsSinceEpoch(),
                                                          t.timeZoneOffset().inMicroseconds());
}

astro::ZonedDateTime displayWallClockToEngine(const base::DateTime& wallClock) {
  // timeZoneOffsetHours is a whole number of minutes over 60, so the product
  // is exact once rounded.
  const auto offsetMinutes = static_cast<std::int64_t>(std::llround(timeZoneOffsetHours(wallClock) * 60.0));
  const astro::CivilFields fields{static_cast<int>(wallClock.year()), wallClock.month(),       wallClock.day(),
                                  wallClock.hour(),                   wallClock.minute(),      wallClock.second(),
                                  wallClock.millisecond(),            wallClock.microsecond()};
  return astro::ZonedDateTime::local(fields, offsetMinutes * kMicrosecondsPerMinute);
}

base::DateTime engineFieldsAsLocal(const astro::ZonedDateTime& t) {
  const astro::CivilFields f = t.fields();
  return base::DateTime::local(f.year, f.month, f.day, f.hour, f.minute, f.second, f.millisecond,
                                   f.microsecond);
}

}  // namespace orvane::common::context
