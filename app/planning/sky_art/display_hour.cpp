/*
 * Converts an instant to the application's selected display time zone and reads off its hour of
 * day.
 */
#include "planning/sky_art/display_hour.h"

#include "astronomy/time_zones/services/selected_time_zone.h"
#include "base/date_time.h"

namespace orvane::planning {

int displayHourOf(std::int64_t epochMs) {
  return platform::toSelectedTimeZone(base::DateTime::fromMillisecondsSinceEpoch(epochMs, true)).hour();
}

}  // namespace orvane::planning
