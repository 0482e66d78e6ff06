#pragma once

#include <optional>
#include <string>

#include "user_data/lists/core/plan_list_choices.h"

namespace orvane::user_data {

// The filter, sort and search choices of the folder list or of a plan list,
// and their preferences: keys "user_data_plan_list_..." for the folder list,
// "user_data_shot_list_..." for a plan list (which keeps no distance). Each
// change stores what it changed.
class PlanListSettings {
 public:
  explicit PlanListSettings(bool planList) : planList_(planList) {}

  DateFilter dateFilter() const { return dateFilter_; }
  PriorityFilter priorityFilter() const { return priorityFilter_; }
  DistanceFilter distanceFilter() const { return distanceFilter_; }
  PlanSort sortKey() const { return sortKey_; }
  SortDirection sortDirection() const { return sortDirection_; }
  bool sortChosen() const { return sortChosen_; }
  bool planList() const { return planList_; }

  // No sort chosen and no search text: the list shows its date sections.
  bool groupingActive(const std::string& searchText) const;

  // A tab (future, past or all) and its default sort.
  void setDateFilter(DateFilter tab);
  // A sort from the sort menu, marked as chosen.
  void setSort(PlanSort key, SortDirection direction);
  // Forgets the chosen sort and stores the tab's default in its place.
  void clearSort();
  void setPriorityFilter(PriorityFilter filter);
  void setDistanceFilter(DistanceFilter filter);
  // Stores the trimmed search text.
  void saveSearchText(const std::string& text) const;
  // All filters back to all, the default sort, and "" as the stored search.
  void clearFilters();

  // Reads the stored choices (a name that names no member is ignored):
  // the date filter as its tab, a stored time, name, distance or priority
  // sort as chosen with its direction (a stored modified is ignored), the
  // tab's default sort otherwise, the priority and distance filters. Answers
  // the stored non-empty search text.
  std::optional<std::string> applyStored();

  // The preference key of a setting ("date_filter", "sort", ...) at this level.
  std::string key(const char* setting) const;
  // The key under which the search field keeps its history.
  std::string searchHistoryKey() const { return key("search_history"); }

 private:
  void applyDefaultSort();
  void storeSort() const;

  bool planList_;
  DateFilter dateFilter_ = DateFilter::all;
  PriorityFilter priorityFilter_ = PriorityFilter::all;
  DistanceFilter distanceFilter_ = DistanceFilter::all;
  PlanSort sortKey_ = PlanSort::modified;
  SortDirection sortDirection_ = SortDirection::descending;
  bool sortChosen_ = false;
};

}  // namespace orvane::user_data
