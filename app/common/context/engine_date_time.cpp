#include "common/context/engine_date_time.h"

#include <cmath>
#include <cstdint>

#include "astronomy/engine/moon_sky_state.h"
#include "astronomy/time_zones/services/selected_time_zone.h"
#include "base/wall_clock.h"
#include "common/context/planning_dates.h"

namespace orvane::common::inline context {

base::ZonedDateTime displayWallClockToEngine(const base::DateTime& wallClock) {
  // Where the display zone reads the date-time's own instant as its fields,
  // that instant is one the fields mean; otherwise ask the zone (the device's
  // instant may lie across a clock change of the display zone).
  const base::DateTime instant = platform::selectedZoneOffset(wallClock) == wallClock.timeZoneOffset()
                                     ? wallClock
                                     : platform::toSelectedTimeZoneWallClock(wallClock);
  // timeZoneOffsetHours is a whole number of minutes over 60, so the product
  // is exact once rounded.
  const auto offsetMinutes = static_cast<std::int32_t>(std::llround(timeZoneOffsetHours(instant) * 60.0));
  return base::ZonedDateTime::fromWallClock(platform::toSelectedTimeZone(instant).wallClock(), offsetMinutes * 60);
}

base::DateTime displayClockAt(const base::ZonedDateTime& instant) {
  const base::DateTime local = instant.toLocal();
  if (platform::selectedZoneOffset(local) == local.timeZoneOffset()) return local;
  return planningWallClock(local);
}

astro::AstroTime astroTimeOfDisplayWallClock(const base::DateTime& t) {
  return astro::astroTimeOfInstant(base::ZonedDateTime(platform::toSelectedTimeZoneWallClock(t).toUtc()));
}

}  // namespace orvane::common::context
