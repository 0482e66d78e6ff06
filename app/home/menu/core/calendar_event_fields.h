#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "common/geo/geo_point.h"
#include "common/geo/map_datum.h"

namespace orvane::home {

// Where a saved shot can be put on a calendar, in the order they are offered.
enum class CalendarTarget { localCalendar, google, outlook, icsFile };
inline constexpr std::array<CalendarTarget, 4> kCalendarTargets{CalendarTarget::localCalendar, CalendarTarget::google,
                                                                CalendarTarget::outlook, CalendarTarget::icsFile};

// The location text of a shot's calendar event: its point in WGS-84
// (converted from `datum`), latitude and longitude with 6 decimals joined by
// ", ".
std::string calendarEventLocation(const common::GeoPoint& point,
                                  common::HomeMapTileCoordinateSystem datum = common::HomeMapTileCoordinateSystem::wgs);
// The same numbers for the event's "GEO" field, joined by ";".
std::string calendarEventGeo(const common::GeoPoint& point,
                             common::HomeMapTileCoordinateSystem datum = common::HomeMapTileCoordinateSystem::wgs);

// The reminder lead-time picker's whole minutes: of offsets stored with a
// plan in seconds (divided by 60, the remainder dropped) and of the default
// offsets.
std::vector<std::int64_t> storedLeadMinutes(const std::vector<std::int64_t>& offsetSeconds);
std::vector<std::int64_t> defaultLeadMinutes(const std::vector<std::chrono::seconds>& offsets);

}  // namespace orvane::home
