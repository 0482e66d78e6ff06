#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "user_data/lists/core/list_geometry.h"
#include "user_data/lists/core/sort_direction.h"

namespace orvane::user_data {

// The member names below are stored in the preferences, so they are part of
// the stored format.

// Which plan times a list shows: all, the past or the future, or a window of
// days after (or, for pastYear, before) now.
enum class DateFilter { all, past, future, pastYear, oneDay, threeDays, week, month, year };

// A plan list's minimum priority, or exactly no priority (none).
enum class PriorityFilter { all, top, important, ranked, none };

enum class PlanSort { name, distance, modified, time, priority };

// The number of a date filter: all 0, past -2, future -1, pastYear -3, else
// the window in days.
int dateFilterValue(DateFilter filter);

std::string_view memberName(DateFilter filter);
std::string_view memberName(PriorityFilter filter);
std::string_view memberName(PlanSort sort);
std::string_view memberName(SortDirection direction);
std::string_view memberName(DistanceFilter filter);

// The member a stored name names; none for any other text.
std::optional<DateFilter> dateFilterNamed(std::string_view name);
std::optional<PriorityFilter> priorityFilterNamed(std::string_view name);
std::optional<PlanSort> planSortNamed(std::string_view name);
std::optional<SortDirection> sortDirectionOfName(std::string_view name);
std::optional<DistanceFilter> distanceFilterOfName(std::string_view name);

// Whether a time `t` passes the filter seen at `now` (both ms since the
// epoch): with x = (t - now) in days, the windows take 0 <= x <= days,
// pastYear -365 <= x <= 0, past x <= 0, future x >= 0; now passes both.
bool dateFilterAccepts(DateFilter filter, std::int64_t t, std::int64_t now);

// The tab a stored date filter opens on: all, future and past as they are,
// pastYear as past, the windows as future.
DateFilter dateTabOf(DateFilter stored);

// Whether a priority 0..3 meets the filter: none wants 0, top, important
// and ranked at least 3, 2 and 1; all takes every priority.
bool priorityMeets(PriorityFilter filter, int priority);

// The sort a tab shows while no sort was chosen: Upcoming by time
// ascending, Past by time descending, any other by modified descending.
std::pair<PlanSort, SortDirection> defaultSortFor(DateFilter tab);

// For each key in order, the key ascending then descending.
template <typename Key>
std::vector<std::pair<Key, SortDirection>> sortChoices(const std::vector<Key>& keys) {
  std::vector<std::pair<Key, SortDirection>> choices;
  for (const Key& key : keys) {
    choices.emplace_back(key, SortDirection::ascending);
    choices.emplace_back(key, SortDirection::descending);
  }
  return choices;
}

// Orders two optional times: absent after present in both directions, the
// others by value, reversed for descending. <0, 0 or >0.
int compareOptionalTimes(std::optional<std::int64_t> x, std::optional<std::int64_t> y, SortDirection direction);

// The title of a folder rebuilt for plans listed newest first (each title
// already trimmed, an untitled one given as its fallback text): the only
// title; else their common prefix, cut back to its last blank when it ends
// inside a word, when at least 3 characters remain after trimming; else the
// most frequent title when one occurs twice or more; else the first.
std::string suggestFolderName(const std::vector<std::string>& titles);

}  // namespace orvane::user_data
