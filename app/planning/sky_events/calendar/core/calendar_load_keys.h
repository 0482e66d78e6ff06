#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/calendar_date.h"
#include "planning/sky_events/calendar/core/calendar_kind.h"

namespace orvane::planning {

// Everything a month's sky events depend on. Two months with equal keys
// share one computed list.
struct EventsKeyParts {
  std::int64_t ephemerisRevision = 0;
  std::int64_t rangeStartUtcMicroseconds = 0;
  double latitude = 0;   // degrees
  double longitude = 0;  // degrees
  std::string zone;      // the display zone's name, empty for none
  std::optional<std::int64_t> fixedOffsetMinutes;
};

// The six parts joined with "|"; the place with two decimals, a missing
// offset as "null".
std::string eventsKey(const EventsKeyParts& parts);

// The key of one kind's data of a month: the kind's name, today's date and
// the events key, so the other kinds' data is fetched again on a new day
// while the events are not.
std::string pageKey(CalendarKind kind, const base::CalendarDate& today, std::string_view eventsKey);

// Whether a page key belongs to a kind.
bool isPageKeyOfKind(std::string_view pageKey, CalendarKind kind);

}  // namespace orvane::planning
