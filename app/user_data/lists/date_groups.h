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

// One section of a dated list: its heading and count text (both none for a
// run of undated items) and its items in list order.
template <typename Item>
struct DateSection {
  std::optional<std::string> heading;
  std::optional<std::string> countText;
  std::vector<Item> items;
};

// The sections made so far and the open one, while a list is walked.
template <typename Item>
struct DateGrouping {
  std::vector<DateSection<Item>> sections;
  std::vector<Item> openItems;
  std::optional<std::string> openHeading;
};

// Closes the open section when it has items (its count text only under a
// heading) and starts an empty one; without items nothing happens.
template <typename Item>
void flushDateGroup(DateGrouping<Item>& grouping) {
  if (grouping.openItems.empty()) return;
  DateSection<Item> section;
  section.heading = grouping.openHeading;
  if (section.heading) section.countText = std::to_string(grouping.openItems.size());
  section.items = std::move(grouping.openItems);
  grouping.sections.push_back(std::move(section));
  grouping.openItems.clear();
}

// Walks the items in order: each item's group (none for an undated item)
// starts a new section whenever its key differs from the previous item's;
// the list is not sorted, so a key may head two sections.
template <typename Item>
std::vector<DateSection<Item>> groupByDate(const std::vector<Item>& items,
                                           const std::function<std::optional<DateGroup>(const Item&)>& groupOf) {
  DateGrouping<Item> grouping;
  std::optional<std::string> previousKey;
  bool first = true;
  for (const Item& item : items) {
    const std::optional<DateGroup> group = groupOf(item);
    std::optional<std::string> key = group ? std::optional(group->key) : std::nullopt;
    if (first || key != previousKey) {
      flushDateGroup(grouping);
      grouping.openHeading = group ? std::optional(group->heading) : std::nullopt;
    }
    grouping.openItems.push_back(item);
    previousKey = std::move(key);
    first = false;
  }
  flushDateGroup(grouping);
  return std::move(grouping.sections);
}

}  // namespace orvane::user_data
