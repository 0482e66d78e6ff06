#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "astronomy/time_zones/services/place_time_zones.h"
#include "base/date_time.h"
#include "common/format/format_context.h"
#include "common/lists/core/date_sections.h"
#include "common/l10n/app_localizations.h"
#include "user_data/lists/core/date_group_rule.h"

namespace orvane::user_data {

// One group of a dated list: its key and the heading shown over it.
struct DateGroup {
  std::string key;
  std::string heading;

  friend bool operator==(const DateGroup&, const DateGroup&) = default;
};

// The calendar day of a date-time as its own fields give it (its year, month
// and day taken as a UTC date): whole days since 1970-01-01.
std::int64_t calendarDayNumber(const base::DateTime& dateTime);

// The group of `date` seen on `now`, both read in the list's zone. Headings
// come from the card messages ("Today", "This Week", ...) and the locale of
// `format`; the first day of the week is 0 (Sunday) to 6.
DateGroup dateGroupOf(const common::AppLocalizations& cards, const common::FormatContext& format,
                      const base::DateTime& date, const base::DateTime& now, DateGroupMode mode, int firstWeekday);

// The zone of a place (degrees), for reading an item's dates where it lies;
// the device's zone where the lookup knows none.
astro::PlaceZone zoneAt(double latitude, double longitude);

// The reading of an instant in a place's zone, as a date-time whose own fields
// are that reading (what the date formatters and dateGroupOf read).
base::DateTime wallDateTimeIn(const astro::PlaceZone& zone, std::int64_t millisecondsSinceEpoch);

using common::DateSection;

// The items cut into runs of neighbours in the same date group (none for an
// undated item), each run a section headed by its group.
template <typename Item>
std::vector<DateSection<Item>> groupByDate(const std::vector<Item>& items,
                                           const std::function<std::optional<DateGroup>(const Item&)>& groupOf) {
  return common::groupIntoDateSections<Item>(items, [&](const Item& item) -> std::optional<common::DateSectionKey> {
    std::optional<DateGroup> group = groupOf(item);
    if (!group) return std::nullopt;
    return common::DateSectionKey{std::move(group->key), std::move(group->heading)};
  });
}

}  // namespace orvane::user_data
