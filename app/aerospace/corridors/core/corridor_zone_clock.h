#pragma once

#include <cstdint>
#include <memory>

#include "base/calendar_date.h"
#include "base/wall_clock.h"
#include "base/zone_rules.h"
#include "base/zoned_date_time.h"

namespace orvane::aerospace {

// Clock readings in the zone of a corridor observer. A null zone is UTC.

// The instant (microseconds since the epoch) read in the zone.
base::ZonedDateTime instantInZone(const std::shared_ptr<const base::IanaZone>& zone, std::int64_t utcMicroseconds);

// The wall clock that the zone's clocks show at the instant.
base::WallClock wallClockInZone(const std::shared_ptr<const base::IanaZone>& zone, std::int64_t utcMicroseconds);

// The instant (microseconds since the epoch) at which the zone's clocks show
// the reading; a reading in a spring gap moves forward, one in an autumn fold
// means the earlier instant.
std::int64_t utcOfWallClock(const std::shared_ptr<const base::IanaZone>& zone, const base::WallClock& reading);

// Midnight at the start of the date in the zone (microseconds since the
// epoch); in a zone whose clocks skip midnight, the first instant of the day.
std::int64_t midnightInZone(const std::shared_ptr<const base::IanaZone>& zone, const base::CalendarDate& date);

}  // namespace orvane::aerospace
