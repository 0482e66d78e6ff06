#pragma once

#include "astronomy/engine/astro_time.h"
#include "base/date_time.h"
#include "base/zoned_date_time.h"

namespace orvane::common::inline context {

// The planning views hold the display zone's wall clock as device-local
// date-times. This is the instant at which the display zone's clocks show the
// date-time's fields, carrying those fields (a reading that a clock change
// skips moved on by the change) and the display zone's offset there in whole
// minutes (timeZoneOffsetHours): the instant the wall clock means, as the
// astronomy engine takes it. Where the device's clocks show the same fields at
// the date-time's own instant, that instant is kept, so a time in an hour that
// the clocks repeat stays the one it was.
base::ZonedDateTime displayWallClockToEngine(const base::DateTime& wallClock);

// The instant as the planning views hold times: a device-local date-time with
// the display zone's wall clock. Where the device's clocks show the same, the
// instant itself, which stays exact in an hour that the clocks repeat.
base::DateTime displayClockAt(const base::ZonedDateTime& instant);

// The engine time of the instant at which the display zone's clocks show the
// date-time's calendar and clock fields (toSelectedTimeZoneWallClock: a
// skipped reading moved on by the change, a repeated one the earlier instant).
// A UTC date-time carries any fields, including those the device's clocks skip.
astro::AstroTime astroTimeOfDisplayWallClock(const base::DateTime& t);

}  // namespace orvane::common::context
