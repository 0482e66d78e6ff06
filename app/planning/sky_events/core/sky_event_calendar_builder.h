#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "planning/sky_events/core/ephemeris_zone_override.h"
#include "planning/sky_events/core/sky_event_record.h"

namespace orvane::planning {

// The UTC range (microseconds) of a month's calendar events: from the local
// midnight that starts the month minus 8 days to the one that starts the
// next month plus 15 days, whole 24-hour days, in the zone.
std::pair<std::int64_t, std::int64_t> monthEventWindow(const EphemerisZoneOverride& zone, std::int64_t year,
                                                       int month);

// The calendar's sky events of the request's range at its place, read in its
// zone: Moon phases with supermoons, eclipses, equinoxes and solstices, the
// Moon's perigees and apogees, planet oppositions, greatest elongations,
// perihelia and aphelia, transits of Mercury and Venus, close conjunctions,
// meteor-shower maxima, Sun–Moon same-track days, hilāl dates and Umm
// al-Qura month starts. Only records inside the range are kept, in time
// order. Throws the astronomy engine's errors.
std::vector<SkyEventRecord> computeSkyEventRecords(const SkyEventRequest& request);

}  // namespace orvane::planning
