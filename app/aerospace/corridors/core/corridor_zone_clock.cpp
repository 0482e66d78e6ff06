/*
 * Converts between UTC microseconds and a zone's clock readings. Outward, the zone's offset at
 * that very instant is applied; the way back asks the zone to resolve the reading.
 */
#include "aerospace/corridors/core/corridor_zone_clock.h"

namespace orvane::aerospace {

base::ZonedDateTime instantInZone(const std::shared_ptr<const base::IanaZone>& zone, std::int64_t utcMicroseconds) {
  return base::ZonedDateTime(utcMicroseconds, zone ? zone->offsetSecondsAt(utcMicroseconds) : 0);
}

base::WallClock wallClockInZone(const std::shared_ptr<const base::IanaZone>& zone, std::int64_t utcMicroseconds) {
  return instantInZone(zone, utcMicroseconds).wallClock();
}

std::int64_t utcOfWallClock(const std::shared_ptr<const base::IanaZone>& zone, const base::WallClock& reading) {
  return zone ? zone->utcFromWallClock(reading) : reading.asUtcMicroseconds();
}

// Midnight goes through utcOfWallClock like any other reading, so gaps and folds are settled
// there.
std::int64_t midnightInZone(const std::shared_ptr<const base::IanaZone>& zone, const base::CalendarDate& date) {
  return utcOfWallClock(zone, base::WallClock{date.year, date.month, date.day});
}

}  // namespace orvane::aerospace
