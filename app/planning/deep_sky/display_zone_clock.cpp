/*
 * Converts between instants and wall-clock readings in the selected display zone, for code that
 * takes a LocalClock.
 */
#include "planning/deep_sky/display_zone_clock.h"

#include "astronomy/time_zones/services/selected_time_zone.h"
#include "base/civil_calendar.h"
#include "base/date_time.h"

namespace orvane::planning {

astro::sky::LocalClock displayZoneClock() {
  return {[](std::int64_t ms) {
            const base::DateTime instant = base::DateTime::fromMillisecondsSinceEpoch(ms, true);
            // The instant is shifted by the offset so that its plain reading shows the zone's
            // time: at +2 h (7200000 ms), 10:00 reads 12:00.
            const std::int64_t offsetMs =
                base::floorDivide<std::int64_t>(platform::selectedZoneOffset(instant).inMicroseconds(), 1000);
            return base::WallClock::of(base::DateTime::fromMillisecondsSinceEpoch(ms + offsetMs, true));
          },
          [](const base::WallClock& reading) {
            return platform::toSelectedTimeZoneWallClock(reading).millisecondsSinceEpoch();
          }};
}

}  // namespace orvane::planning
