#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/date_time.h"
#include "common/context/day_event.h"
#include "home/date_time/day_events/core/rise_set_passes.h"

namespace orvane::home {

// One pass of the Moon: a moonrise and the first moonset after it, as wall
// clocks of the display zone held as device-local date-times.
using MoonUpInterval = RiseSetPass;

// A moonrise or moonset with the instant its wall-clock time means in the
// display zone; its altitude is 0 and its azimuth the Moon's at that time.
struct MoonEventEntry : common::DayEvent {
  base::DateTime instant;
};

// The instant's wall clock in the display zone to the whole second, as a
// device-local date-time with those fields.
base::DateTime selectedZoneWallClock(const base::DateTime& instant);

// The moonrise and moonset to show for the moment (an instant): the pass of
// cachedMoonUpInterval, or two None entries at the start of the moment's
// display-zone day when there is none.
std::pair<MoonEventEntry, MoonEventEntry> moonEventsForDay(const base::DateTime& instant, double latitude,
                                                           double longitude);

// selectMoonUpInterval, remembered in one process-wide slot for the place,
// the 5-minute step of the moment's wall clock and the display zone's state.
std::optional<MoonUpInterval> cachedMoonUpInterval(const base::DateTime& instant, double latitude, double longitude);

// The pass to show for the moment (an instant), uncached: the one holding
// the moment while the Moon is up, else the pass of the moment's day or the
// next one (chooseMoonPass).
std::optional<MoonUpInterval> selectMoonUpInterval(const base::DateTime& instant, double latitude, double longitude);

// The passes whose rises fall within 32 days either side of the wall-clock
// moment's day, in order.
std::vector<MoonUpInterval> moonUpIntervals(const base::DateTime& moment, double latitude, double longitude);

// The moonrise (rise) or moonset of the wall-clock day, none when the Moon
// does not rise (set) that day. Memoised process-wide by day, place and the
// zone's offset, at most 512 days, least recently used out first.
std::optional<base::DateTime> moonEventOnDay(const base::DateTime& day, bool rise, double latitude, double longitude);

// The Moon's altitude (degrees, normal refraction) at the wall-clock moment.
double moonAltitudeAtMoment(const base::DateTime& moment, double latitude, double longitude);

// The display zone's name, fixed offset in minutes (each "null" when absent)
// and its UTC offset at the wall-clock moment in whole seconds, joined by ":".
std::string zoneStateKey(const base::DateTime& moment);

// How many times cachedMoonUpInterval has chosen a pass anew (its slot missed).
std::int64_t moonUpIntervalSelections();

}  // namespace orvane::home
