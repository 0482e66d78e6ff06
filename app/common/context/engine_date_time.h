#pragma once

#include "base/date_time.h"
#include "base/zoned_date_time.h"

namespace orvane::common::inline context {

// The planning views hold the display zone's wall clock as device-local
// date-times. This is the date-time whose fields are those fields (to the
// microsecond), read at the display zone's offset at that time in whole
// minutes (timeZoneOffsetHours): the instant the wall clock means, as the
// astronomy engine takes it.
base::ZonedDateTime displayWallClockToEngine(const base::DateTime& wallClock);

}  // namespace orvane::common::context
