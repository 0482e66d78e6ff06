/*
 * Formats a saved shot's point and reminder offsets for a calendar event; both point texts share
 * one helper and differ only in the separator.
 */
#include "home/menu/core/calendar_event_fields.h"

#include <cstdio>

namespace orvane::home {
namespace {

// Converts to WGS-84 before printing, so the text doesn't depend on the map's datum.
std::string joined(const common::GeoPoint& point, common::HomeMapTileCoordinateSystem datum, const char* separator) {
  const common::GeoPoint wgs = common::datumToWgs84(datum, point);
  char text[96];
  std::snprintf(text, sizeof text, "%.6f%s%.6f", wgs.latitude, separator, wgs.longitude);
  return text;
}

}  // namespace

std::string calendarEventLocation(const common::GeoPoint& point, common::HomeMapTileCoordinateSystem datum) {
  return joined(point, datum, ", ");
}

std::string calendarEventGeo(const common::GeoPoint& point, common::HomeMapTileCoordinateSystem datum) {
  return joined(point, datum, ";");
}

std::vector<std::int64_t> storedLeadMinutes(const std::vector<std::int64_t>& offsetSeconds) {
  std::vector<std::int64_t> minutes;
  minutes.reserve(offsetSeconds.size());
  // Integer division drops the part towards zero: 5400 gives 90, 90 gives 1 and 59 gives 0. The
  // duration_cast used for the default offsets cuts in the same way.
  for (const std::int64_t seconds : offsetSeconds) minutes.push_back(seconds / 60);
  return minutes;
}

std::vector<std::int64_t> defaultLeadMinutes(const std::vector<std::chrono::seconds>& offsets) {
  std::vector<std::int64_t> minutes;
  minutes.reserve(offsets.size());
  for (const std::chrono::seconds offset : offsets) {
    minutes.push_back(std::chrono::duration_cast<std::chrono::minutes>(offset).count());
  }
  return minutes;
}

}  // namespace orvane::home
