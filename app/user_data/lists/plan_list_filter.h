#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <qcoro/qcorotask.h>

#include "common/geo/geo_point.h"
#include "user_data/lists/core/plan_list_choices.h"
#include "user_data/lists/plan_row_set.h"

namespace orvane::user_data {

// What one filter pass of the folder and plan list looks at.
struct PlanFilterInputs {
  bool planList = false;     // a folder's plan list (else the folder list)
  std::string folderSid{};   // the folder of a plan list
  DateFilter dateFilter = DateFilter::all;
  PriorityFilter priorityFilter = PriorityFilter::all;
  DistanceFilter distanceFilter = DistanceFilter::all;
  PlanSort sortKey = PlanSort::modified;
  SortDirection sortDirection = SortDirection::descending;
  std::string query{};       // trimmed, lower-cased search text
  std::int64_t nowMs = 0;
  // Where distances are measured from; none: every distance is infinite.
  std::optional<common::GeoPoint> reference{};
  // The map's visible area, only for the distance filter visible.
  std::optional<PlanSearchBox> area{};
  // The radius of a value distance filter, metres.
  double distanceLimitMetres = 0;
};

// The reference shot of a row: its time (ms) and the row that holds it.
struct PlanRowShot {
  std::int64_t timeMs = 0;
  const UserDataListRow* holder = nullptr;
};

// A plan list row's plan time when above 0; for a folder, of its children
// (plan time, else modified time, above 0) the latest past one with the
// date filter past or when none lies ahead, only the earliest future one with
// future, else the earliest future one; else the folder's own plan time.
std::optional<PlanRowShot> rowShotTime(const UserDataListRow& row, const PlanRowSet& set, const PlanFilterInputs& in);

// The modified time the list sorts and groups by: a plan's own; a folder's
// largest of its own and those of its children that state "modifiedAt".
std::int64_t latestModifiedOf(const UserDataListRow& row, const PlanRowSet& set, bool planList);

// Metres from the reference to the row; +infinity without either.
double rowDistance(const UserDataListRow& row, const PlanFilterInputs& in);

// Whether the row passes the search, the distance filter (folder list only)
// and the priority filter.
bool rowPassesSearchAndFilters(const UserDataListRow& row, const PlanRowSet& set, const PlanFilterInputs& in);
bool rowPassesDistanceFilter(const UserDataListRow& row, const PlanFilterInputs& in);
bool rowPassesPriorityFilter(const UserDataListRow& row, const PlanRowSet& set, const PlanFilterInputs& in);
bool rowPassesDateFilter(const UserDataListRow& row, const PlanRowSet& set, const PlanFilterInputs& in,
                         DateFilter filter);

// The outcome of one pass.
struct PlanFilterResult {
  std::vector<const UserDataListRow*> visible{};
  int futureCount = 0;
  int pastCount = 0;
  int allCount = 0;
  int levelTotal = 0;  // rows of the level before filtering
};

// The rows of the current level: top-level rows in the folder list, the
// folder's children in a plan list.
std::vector<const UserDataListRow*> rowsOfCurrentLevel(const PlanRowSet& set, const PlanFilterInputs& in);

// Sorts the visible rows by the key (values computed once per row), ties by
// title ascending.
void sortPlanRows(std::vector<const UserDataListRow*>& rows, const PlanRowSet& set, const PlanFilterInputs& in);

// One whole pass at once.
PlanFilterResult filterPlanRows(const PlanRowSet& set, const PlanFilterInputs& in);

// The pass as the page runs it: it yields to the event loop after every 5 ms
// of work and gives up (none) when `cancelled` answers true after a yield.
QCoro::Task<std::optional<PlanFilterResult>> filterPlanRowsInSlices(std::shared_ptr<const PlanRowSet> set,
                                                                    PlanFilterInputs in,
                                                                    std::function<bool()> cancelled);

}  // namespace orvane::user_data
