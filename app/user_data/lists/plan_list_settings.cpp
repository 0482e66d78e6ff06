/*
 * Holds a list's choices in memory and mirrors them to the preferences, so that applyStored can
 * bring them back later. The sortChosen_ flag links the parts: while it is false the date tab
 * decides the sort through applyDefaultSort, and once setSort raises it, tab changes leave the
 * sort alone until clearSort. applyStored writes nothing and skips absent or unknown values, so
 * the members keep what they held before the call.
 */
#include "user_data/lists/plan_list_settings.h"

#include <tuple>

#include "platform/core/preferences.h"

namespace orvane::user_data {
namespace {

platform::Preferences& prefs() { return platform::Preferences::instance(); }

std::string trimmed(const std::string& text) {
  // For "  ab " first is 2 and the last kept index is 3, so two characters are copied. Text of
  // nothing but whitespace has no first index and gives "".
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

template <typename Enum>
std::optional<Enum> storedMember(const std::string& key, std::optional<Enum> (*named)(std::string_view)) {
  const std::optional<std::string> text = prefs().getString(key);
  // An absent key and a name that `named` rejects both come out as nullopt, so callers need only
  // one check.
  return text ? named(*text) : std::nullopt;
}

}  // namespace

std::string PlanListSettings::key(const char* setting) const {
  return std::string(planList_ ? "user_data_shot_list_" : "user_data_plan_list_") + setting;
}

bool PlanListSettings::groupingActive(const std::string& searchText) const {
  return !sortChosen_ && trimmed(searchText).empty();
}

void PlanListSettings::applyDefaultSort() {
  // This guard lets setDateFilter, clearFilters and applyStored call in at any time without losing
  // a chosen sort.
  if (sortChosen_) return;
  std::tie(sortKey_, sortDirection_) = defaultSortFor(dateFilter_);
}

void PlanListSettings::storeSort() const {
  prefs().setString(key("sort"), std::string(memberName(sortKey_)));
  prefs().setString(key("sort_dir"), std::string(memberName(sortDirection_)));
}

void PlanListSettings::setDateFilter(DateFilter tab) {
  dateFilter_ = tab;
  applyDefaultSort();
  prefs().setString(key("date_filter"), std::string(memberName(tab)));
}

void PlanListSettings::setSort(PlanSort key, SortDirection direction) {
  sortKey_ = key;
  sortDirection_ = direction;
  sortChosen_ = true;
  storeSort();
}

void PlanListSettings::clearSort() {
  // The flag must drop first, or applyDefaultSort would return early and the old sort would be
  // stored again.
  sortChosen_ = false;
  applyDefaultSort();
  storeSort();
}

void PlanListSettings::setPriorityFilter(PriorityFilter filter) {
  priorityFilter_ = filter;
  prefs().setString(key("priority"), std::string(memberName(filter)));
}

void PlanListSettings::setDistanceFilter(DistanceFilter filter) {
  distanceFilter_ = filter;
  // For a plan list the filter lives in memory only, matching applyStored, which does not read it
  // there.
  if (!planList_) prefs().setString(key("distance"), std::string(memberName(filter)));
}

void PlanListSettings::saveSearchText(const std::string& text) const { prefs().setString(key("search"), trimmed(text)); }

void PlanListSettings::clearFilters() {
  distanceFilter_ = DistanceFilter::all;
  dateFilter_ = DateFilter::all;
  priorityFilter_ = PriorityFilter::all;
  // A chosen sort survives this call; only an unchosen one falls back to the default of the all
  // tab.
  applyDefaultSort();
  prefs().setString(key("date_filter"), "all");
  prefs().setString(key("priority"), "all");
  if (!planList_) prefs().setString(key("distance"), "all");
  prefs().setString(key("search"), "");
}

std::optional<std::string> PlanListSettings::applyStored() {
  if (const auto stored = storedMember(key("date_filter"), &dateFilterNamed)) dateFilter_ = dateTabOf(*stored);
  if (const auto sort = storedMember(key("sort"), &planSortNamed); sort && *sort != PlanSort::modified) {
    sortKey_ = *sort;
    sortChosen_ = true;
    // Without a readable direction, sortDirection_ keeps its current value.
    if (const auto direction = storedMember(key("sort_dir"), &sortDirectionOfName)) sortDirection_ = *direction;
  }
  // Runs after the date filter and the sort are read, because it needs the restored tab and must
  // see whether a sort was chosen.
  applyDefaultSort();
  if (const auto priority = storedMember(key("priority"), &priorityFilterNamed)) priorityFilter_ = *priority;
  if (!planList_) {
    if (const auto distance = storedMember(key("distance"), &distanceFilterOfName)) distanceFilter_ = *distance;
  }
  std::optional<std::string> search = prefs().getString(key("search"));
  // clearFilters stores "" rather than removing the key, so an empty text counts as no search.
  if (search && search->empty()) search.reset();
  return search;
}

}  // namespace orvane::user_data
