/*
 * Selects, counts and sorts the rows of the folder list or of one folder's plan list. A pass takes
 * the rows of the current level, tests each against search, distance, priority and date, and sorts
 * those left over. In the folder list a folder is judged largely through its children, while a
 * plan is judged by itself. Results are pointers into the row set, so the set must outlive them.
 * The pass exists in a direct and a time-sliced form that share the same counting and sorting.
 */
#include "user_data/lists/plan_list_filter.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "platform/core/async.h"
#include "user_data/lists/core/list_row_texts.h"

namespace orvane::user_data {
namespace {

constexpr double kVisibleFallbackMetres = 50000;

// A row's own time: its plan time, else its modified time.
std::int64_t ownTime(const UserDataListRow& row) {
  return row.planTime ? *row.planTime : row.modifiedAt;
}

// The sort value of a row for the active key.
struct SortValue {
  double number = 0;                       // distance, modified time or priority
  std::optional<std::int64_t> time{};      // time key, or the priority's tie time
};

// Two infinite distances compare as equal, which leaves rows of unknown distance to the title
// tie-break.
int compareNumbers(double a, double b) { return a < b ? -1 : (a > b ? 1 : 0); }

}  // namespace

// With now at 100 and children at 40, 80, 120 and 150, the candidates are 80 and 120: the past
// filter takes 80, the others 120. With only 40 and 80, the future filter finds no child and falls
// back to the folder's own plan time, while the all filter takes 80. A time equal to now counts as
// future.
std::optional<PlanRowShot> rowShotTime(const UserDataListRow& row, const PlanRowSet& set, const PlanFilterInputs& in) {
  if (in.planList) {
    if (row.planTime && *row.planTime > 0) return PlanRowShot{*row.planTime, &row};
    return std::nullopt;
  }
  std::optional<PlanRowShot> latestPast;
  std::optional<PlanRowShot> earliestFuture;
  for (const UserDataListRow* child : set.childrenOf(row.sid)) {
    const std::int64_t t = ownTime(*child);
    if (t <= 0) continue;
    if (t < in.nowMs) {
      if (!latestPast || t > latestPast->timeMs) latestPast = PlanRowShot{t, child};
    } else if (!earliestFuture || t < earliestFuture->timeMs) {
      earliestFuture = PlanRowShot{t, child};
    }
  }
  std::optional<PlanRowShot> taken;
  if (in.dateFilter == DateFilter::future) {
    taken = earliestFuture;
  } else if (in.dateFilter == DateFilter::past || !earliestFuture) {
    taken = latestPast;
  } else {
    taken = earliestFuture;
  }
  if (taken) return taken;
  if (row.planTime && *row.planTime > 0) return PlanRowShot{*row.planTime, &row};
  return std::nullopt;
}

std::int64_t latestModifiedOf(const UserDataListRow& row, const PlanRowSet& set, bool planList) {
  std::int64_t latest = row.modifiedAt;
  if (planList) return latest;
  for (const UserDataListRow* child : set.childrenOf(row.sid)) {
    if (child->hasModifiedAt) latest = std::max(latest, child->modifiedAt);
  }
  return latest;
}

// Infinity keeps a row without coordinates or reference sortable, last in ascending order, and
// makes the distance filters reject it.
double rowDistance(const UserDataListRow& row, const PlanFilterInputs& in) {
  if (!row.latitude || !row.longitude || !in.reference) return std::numeric_limits<double>::infinity();
  return greatCircleMetres(in.reference->latitude, in.reference->longitude, *row.latitude, *row.longitude);
}

bool rowPassesDistanceFilter(const UserDataListRow& row, const PlanFilterInputs& in) {
  switch (in.distanceFilter) {
    case DistanceFilter::all: return true;
    case DistanceFilter::visible: {
      if (!row.latitude || !row.longitude) return false;
      // Without a map area, visible means within the fallback radius of the reference; with no
      // reference either, the row fails.
      if (!in.area) {
        const double d = rowDistance(row, in);
        return std::isfinite(d) && d <= kVisibleFallbackMetres;
      }
      const PlanSearchBox& box = *in.area;
      if (*row.latitude < box.south || *row.latitude > box.north) return false;
      // Such a box covers every longitude, so only the latitude test above matters.
      if (box.east - box.west >= 360) return true;
      // The longitude moved by whole turns into [west, west + 360).
      const double moved = *row.longitude - 360 * std::floor((*row.longitude - box.west) / 360);
      // For a box from 170 to 190, longitude -175 moves to 185 and passes, while 160 moves to 520
      // and fails. East must therefore not be below west: a box across the 180° meridian has to
      // run past 180.
      return moved <= box.east;
    }
    default: {
      const double d = rowDistance(row, in);
      return std::isfinite(d) && d <= in.distanceLimitMetres;
    }
  }
}

// A folder's own priority is not consulted. One matching child is enough, and an empty folder
// passes only for none or all.
bool rowPassesPriorityFilter(const UserDataListRow& row, const PlanRowSet& set, const PlanFilterInputs& in) {
  if (in.priorityFilter == PriorityFilter::all) return true;
  if (in.planList) return priorityMeets(in.priorityFilter, row.priority);
  const auto& children = set.childrenOf(row.sid);
  if (children.empty()) return in.priorityFilter == PriorityFilter::none;
  return std::any_of(children.begin(), children.end(),
                     [&](const UserDataListRow* child) { return priorityMeets(in.priorityFilter, child->priority); });
}

// Search and priority are tested separately, so a folder can pass with one child matching the
// query and another the priority. The search is case-sensitive here and relies on the query being
// lower-cased already.
bool rowPassesSearchAndFilters(const UserDataListRow& row, const PlanRowSet& set, const PlanFilterInputs& in) {
  if (!in.query.empty()) {
    bool found = row.searchText.find(in.query) != std::string::npos;
    if (!found && !in.planList) {
      const auto& children = set.childrenOf(row.sid);
      found = std::any_of(children.begin(), children.end(), [&](const UserDataListRow* child) {
        return child->searchText.find(in.query) != std::string::npos;
      });
    }
    if (!found) return false;
  }
  if (!in.planList && !rowPassesDistanceFilter(row, in)) return false;
  return rowPassesPriorityFilter(row, set, in);
}

// The folder's own time counts only when it has no children. A folder with one past and one future
// child passes both filters.
bool rowPassesDateFilter(const UserDataListRow& row, const PlanRowSet& set, const PlanFilterInputs& in,
                         DateFilter filter) {
  if (filter == DateFilter::all) return true;
  if (!in.planList) {
    const auto& children = set.childrenOf(row.sid);
    if (!children.empty()) {
      return std::any_of(children.begin(), children.end(), [&](const UserDataListRow* child) {
        return dateFilterAccepts(filter, ownTime(*child), in.nowMs);
      });
    }
  }
  return dateFilterAccepts(filter, ownTime(row), in.nowMs);
}

std::vector<const UserDataListRow*> rowsOfCurrentLevel(const PlanRowSet& set, const PlanFilterInputs& in) {
  if (in.planList) return set.childrenOf(in.folderSid);
  std::vector<const UserDataListRow*> level;
  for (const UserDataListRow& row : set.rows()) {
    if (isTopLevelRow(row)) level.push_back(&row);
  }
  return level;
}

// Keys are computed up front because a folder's key walks its children, which would otherwise be
// repeated in every comparison.
void sortPlanRows(std::vector<const UserDataListRow*>& rows, const PlanRowSet& set, const PlanFilterInputs& in) {
  std::unordered_map<const UserDataListRow*, SortValue> values;
  values.reserve(rows.size());
  for (const UserDataListRow* row : rows) {
    SortValue value;
    switch (in.sortKey) {
      case PlanSort::distance: value.number = rowDistance(*row, in); break;
      case PlanSort::modified: value.number = static_cast<double>(latestModifiedOf(*row, set, in.planList)); break;
      case PlanSort::time:
        if (const auto shot = rowShotTime(*row, set, in)) value.time = shot->timeMs;
        break;
      case PlanSort::priority:
        if (in.planList) {
          value.number = row->priority;
          value.time = ownTime(*row);
        } else {
          // Starts at 0, so a folder without children sorts as priority 0.
          int highest = 0;
          for (const UserDataListRow* child : set.childrenOf(row->sid)) highest = std::max(highest, child->priority);
          value.number = highest;
          if (const auto shot = rowShotTime(*row, set, in)) value.time = shot->timeMs;
        }
        break;
      case PlanSort::name: break;
    }
    values.emplace(row, value);
  }
  const bool descending = in.sortDirection == SortDirection::descending;
  auto compare = [&](const UserDataListRow* a, const UserDataListRow* b) {
    const SortValue& va = values.at(a);
    const SortValue& vb = values.at(b);
    int c = 0;
    switch (in.sortKey) {
      case PlanSort::priority:
        c = compareNumbers(va.number, vb.number);
        // The direction applies to the priority alone. Descending with 3 against 1 turns c from 1
        // to -1, so the 3 comes first; equal priorities are then ordered by ascending time and
        // title in both directions.
        if (c != 0) return (descending ? -c : c) < 0;
        c = compareOptionalTimes(va.time, vb.time, SortDirection::ascending);
        if (c == 0) c = compareTitles(a->title, b->title);
        return c < 0;
      case PlanSort::name: c = compareTitles(a->title, b->title); break;
      case PlanSort::distance:
      case PlanSort::modified: c = compareNumbers(va.number, vb.number); break;
      case PlanSort::time: c = compareOptionalTimes(va.time, vb.time, in.sortDirection); break;
    }
    // The time comparison has already received the direction, so negating it here would apply it
    // twice.
    if (in.sortKey != PlanSort::time && descending) c = -c;
    // Done after the negation so that ties stay in ascending title order even in a descending
    // list.
    if (c == 0) c = compareTitles(a->title, b->title);
    return c < 0;
  };
  std::stable_sort(rows.begin(), rows.end(), compare);
}

namespace {

// The future and past counts ignore the chosen date filter, so they stay the same when it changes.
// They can add up to more than allCount, as a folder may count in both.
void countRow(const UserDataListRow* row, const PlanRowSet& set, const PlanFilterInputs& in, PlanFilterResult& out) {
  if (!rowPassesSearchAndFilters(*row, set, in)) return;
  ++out.allCount;
  if (rowPassesDateFilter(*row, set, in, DateFilter::future)) ++out.futureCount;
  if (rowPassesDateFilter(*row, set, in, DateFilter::past)) ++out.pastCount;
  if (rowPassesDateFilter(*row, set, in, in.dateFilter)) out.visible.push_back(row);
}

}  // namespace

PlanFilterResult filterPlanRows(const PlanRowSet& set, const PlanFilterInputs& in) {
  PlanFilterResult out;
  const std::vector<const UserDataListRow*> level = rowsOfCurrentLevel(set, in);
  out.levelTotal = static_cast<int>(level.size());
  for (const UserDataListRow* row : level) countRow(row, set, in, out);
  sortPlanRows(out.visible, set, in);
  return out;
}

// The set and inputs are taken by value so that the coroutine keeps them alive while suspended.
// The caller needs its own hold on the set to use the returned pointers.
QCoro::Task<std::optional<PlanFilterResult>> filterPlanRowsInSlices(std::shared_ptr<const PlanRowSet> set,
                                                                    PlanFilterInputs in,
                                                                    std::function<bool()> cancelled) {
  using Clock = std::chrono::steady_clock;
  constexpr auto kSlice = std::chrono::milliseconds(5);
  PlanFilterResult out;
  const std::vector<const UserDataListRow*> level = rowsOfCurrentLevel(*set, in);
  out.levelTotal = static_cast<int>(level.size());
  auto sliceStart = Clock::now();
  for (const UserDataListRow* row : level) {
    countRow(row, *set, in, out);
    if (Clock::now() - sliceStart <= kSlice) continue;
    co_await platform::delay(std::chrono::milliseconds(0));
    // Checked only after a yield, so a pass that never exceeds its slice completes without asking.
    if (cancelled && cancelled()) co_return std::nullopt;
    // Restarted after the yield so that time spent in the event loop is not charged to the next
    // slice.
    sliceStart = Clock::now();
  }
  // The sort runs in one piece, without yielding.
  sortPlanRows(out.visible, *set, in);
  co_return out;
}

}  // namespace orvane::user_data
