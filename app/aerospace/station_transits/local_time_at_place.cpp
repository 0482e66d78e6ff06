/*
 * Converts an instant to a place's wall-clock reading through the time zone at its coordinates.
 */
#include "aerospace/station_transits/local_time_at_place.h"

#include <stdexcept>

#include "astronomy/time_zones/services/place_time_zones.h"
#include "platform/core/log.h"

namespace orvane::aerospace {

base::DateTime localTimeAtPlace(const base::DateTime& instant, double latitude, double longitude) {
  const auto zone = astro::lookupTimeZoneId(latitude, longitude);
  if (!zone) return instant;
  try {
    const base::WallClock w = astro::PlaceZone{zone}.makeZonedDateTime(instant.millisecondsSinceEpoch()).wallClock();
    // The UTC form merely carries the local fields: at UTC+2 the result lies two hours after the
    // real instant.
    return base::DateTime::utc(w.year, w.month, w.day, w.hour, w.minute, w.second, w.millisecond);
  } catch (const std::out_of_range& error) {
    platform::logLine(std::string("[station transits] local time at the place: ") + error.what());
    return instant;
  }
}

}  // namespace orvane::aerospace
