#pragma once

#include <cstdint>
#include <vector>

#include "astronomy/sky/milky_way_band_inclination.h"
#include "astronomy/sky/sky_arc_point.h"
#include "astronomy/sky/sky_event_type.h"
#include "astronomy/sky/sun_event_day.h"
#include "base/zoned_date_time.h"

namespace orvane::astro::sky {

// The moments of a night at which the Milky-Way core does something a
// photographer plans for: the galactic centre rises or sets, the band stands
// at 10 … 80 degrees to the horizon, or stands vertical. The geometry is
// computed once per place and century for a reference day, each event kept
// as an offset from the centre's rise, and mapped onto every other date.
// Instants are epoch milliseconds; "local" means the fixed UTC offset (hours)
// the caller gives for the date.

// A sidereal day, milliseconds.
inline constexpr std::int64_t kSiderealDayMilliseconds = 86'164'092;

// The events of the local date inside its dark windows (see isInDarkWindows),
// in cache order. dawn and dusk are the morning and evening crossings of −18
// degrees (epoch milliseconds); with dawn after dusk the only window is dusk
// to dawn, else start of day to dawn and dusk to end of day.
std::vector<MilkyWayEventRecord> milkyWayNightEvents(int year, int month, int day, double utcOffsetHours,
                                                             std::int64_t dawn, std::int64_t dusk, double latitude,
                                                             double longitude);

// The reference list of a local date: the centre's rise (offset 0), its set,
// then the arc events between them.
std::vector<MilkyWaySample> milkyWayReferenceEvents(int year, int month, int day, double utcOffsetHours,
                                                    double latitude, double longitude);

// One pass of the core from its rise to its set (epoch milliseconds): the
// vertical instant and the crossings of each multiple of 10 degrees of the
// band's inclination.
std::vector<MilkyWaySample> milkyWayArcEvents(std::int64_t start, std::int64_t end, double latitude,
                                              double longitude);

// Whether the band is seen the other way round at the instant.
bool isReverseArch(std::int64_t time, double latitude, double longitude);

// True when the instant (microseconds) lies in one of the windows, read in
// pairs, both ends inclusive; an odd last element is ignored.
bool isInDarkWindows(std::int64_t timeMicroseconds, const std::vector<std::int64_t>& windowsMicroseconds);

// The arc points at the instant (epoch milliseconds) for the place.
std::vector<SkyArcPoint> milkyWayCoreArcPoints(std::int64_t time, double utcOffsetHours, double latitude,
                                                       double longitude);
// The arc points at the zoned instant for the place: the galactic plane's
// points at kMilkyWayArcLongitudes with their altitude and azimuth.
std::vector<SkyArcPoint> milkyWayCoreArcPoints(const base::ZonedDateTime& at, double latitude, double longitude);

}  // namespace orvane::astro::sky
