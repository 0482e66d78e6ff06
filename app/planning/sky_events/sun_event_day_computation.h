#pragma once

#include "common/context/sun_event_day.h"

namespace orvane::planning {

// The numbers of one planning day for the sun-event timeline: the 10-minute
// Sun and Moon samples, the Sun's crossings of the twilight and band limits,
// moonrise and moonset, the Milky-Way events of the night (none when the Sun
// does not reach −18 degrees that day), the same for the next day, and the
// galactic centre every 10 minutes. Pure computation, run in a worker; throws
// the astronomy engine's errors.
common::SunEventDay computeSunEventDay(const common::SunEventDayRequest& request);

// Installs computeSunEventDay as the sun-event timeline's day computation and
// searchSunAltitudeOnDate as the timelapse searches' Sun search (start-up).
void installSkyEventSearches();

}  // namespace orvane::planning
