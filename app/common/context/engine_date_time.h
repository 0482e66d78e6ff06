#pragma once

#include "astronomy/engine/zoned_date_time.h"
#include "base/date_time.h"
#include "base/zoned_date_time.h"

namespace orvane::common::inline context {

// The conversions between the application's date-times and the astronomy
// engine's, at the places where the planning context calls the engine.

// The same instant, read at the date-time's own offset (0 for UTC, the device
// zone's offset at that instant for a device-local value).
astro::ZonedDateTime toEngineDateTime(const base::DateTime& t);
// The same instant, read at the zoned date-time's offset.
astro::ZonedDateTime toEngineDateTime(const base::ZonedDateTime& t);

// The planning views hold the display zone's wall clock as device-local
// date-times. This is the engine's date-time whose civil fields are those
// fields (to the microsecond), read at the display zone's offset at that time
// in whole minutes (timeZoneOffsetHours): the instant the wall clock means.
astro::ZonedDateTime displayWallClockToEngine(const base::DateTime& wallClock);

// A device-local date-time whose fields are the engine date-time's civil
// fields (to the microsecond): an engine result shown as such a wall clock.
base::DateTime engineFieldsAsLocal(const astro::ZonedDateTime& t);

}  // namespace orvane::common::context
