#pragma once

#include "astronomy/time_zones/services/selected_time_zone.h"
#include "base/zoned_date_time.h"

namespace orvane::home {

// Midnight of 1 January of `year` in the display time zone, read there. A
// yearly sky search runs from searchYearStart(year) to searchYearStart(year + 1).
base::ZonedDateTime searchYearStart(const platform::SelectedTimeZone& zone, int year);

}  // namespace orvane::home
