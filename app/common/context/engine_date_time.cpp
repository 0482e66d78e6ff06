#include "common/context/engine_date_time.h"

#include <cmath>
#include <cstdint>

#include "base/wall_clock.h"
#include "common/context/planning_dates.h"

namespace orvane::common::inline context {

base::ZonedDateTime displayWallClockToEngine(const base::DateTime& wallClock) {
  // timeZoneOffsetHours is a whole number of minutes over 60, so the product
  // is exact once rounded.
  const auto offsetMinutes = static_cast<std::int32_t>(std::llround(timeZoneOffsetHours(wallClock) * 60.0));
  return base::ZonedDateTime::fromWallClock(base::WallClock::of(wallClock), offsetMinutes * 60);
}

}  // namespace orvane::common::context
