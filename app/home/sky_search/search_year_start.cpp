#include "home/sky_search/search_year_start.h"

namespace orvane::home {

base::ZonedDateTime searchYearStart(const platform::SelectedTimeZone& zone, int year) {
  return zone.toSelectedTimeZone(zone.toSelectedTimeZoneWallClock(base::WallClock{.year = year}));
}

}  // namespace orvane::home
