/*
 * Checks how list settings are read from the shared preferences and written back to them. Each
 * test starts from an empty store, seeds raw strings or calls setters, and then looks at the
 * settings object, the stored strings or both. The constructor flag picks the family of keys:
 * false uses "user_data_plan_list_", true uses "user_data_shot_list_". A second settings object
 * built on the same store stands for the next time the list is opened.
 */
#include "user_data/lists/plan_list_settings.h"

#include <gtest/gtest.h>

#include "platform/core/preferences.h"

namespace orvane::user_data {
namespace {

platform::Preferences& prefs() { return platform::Preferences::instance(); }

class PlanListSettingsTest : public ::testing::Test {
 protected:
  // The preferences are a single instance for the whole process, so values written by one test
  // would otherwise be read by the next.
  void SetUp() override { prefs().clear(); }
};

TEST_F(PlanListSettingsTest, NothingStoredGivesTheDefaults) {
  PlanListSettings settings(false);
  EXPECT_EQ(settings.applyStored(), std::nullopt);
  EXPECT_EQ(settings.dateFilter(), DateFilter::all);
  EXPECT_EQ(settings.sortKey(), PlanSort::modified);
  EXPECT_EQ(settings.sortDirection(), SortDirection::descending);
  EXPECT_FALSE(settings.sortChosen());
  EXPECT_EQ(settings.priorityFilter(), PriorityFilter::all);
  EXPECT_EQ(settings.distanceFilter(), DistanceFilter::all);
  // A search of blanks alone counts as no search and leaves grouping on, while a single letter
  // turns it off.
  EXPECT_TRUE(settings.groupingActive("  "));
  EXPECT_FALSE(settings.groupingActive("x"));
}

TEST_F(PlanListSettingsTest, StoredChoicesAreReadMemberByMember) {
  prefs().setString("user_data_plan_list_date_filter", "week");
  prefs().setString("user_data_plan_list_sort", "modified");
  prefs().setString("user_data_plan_list_sort_dir", "ascending");
  // An unknown value falls back to "all" for its own member and does not stop the others from
  // being read.
  prefs().setString("user_data_plan_list_priority", "bogus");
  prefs().setString("user_data_plan_list_distance", "fifty");
  prefs().setString("user_data_plan_list_search", "tower");
  PlanListSettings settings(false);
  EXPECT_EQ(settings.applyStored(), "tower");
  // A stored window opens as Upcoming; a stored "modified" leaves the default sort.
  EXPECT_EQ(settings.dateFilter(), DateFilter::future);
  EXPECT_FALSE(settings.sortChosen());
  // An unchosen sort follows the date filter: time under Upcoming here, modified under "all" in
  // the test above.
  EXPECT_EQ(settings.sortKey(), PlanSort::time);
  EXPECT_EQ(settings.sortDirection(), SortDirection::ascending);
  EXPECT_EQ(settings.priorityFilter(), PriorityFilter::all);
  EXPECT_EQ(settings.distanceFilter(), DistanceFilter::fifty);
  // The plan list has keys of its own and no distance.
  prefs().setString("user_data_shot_list_distance", "five");
  prefs().setString("user_data_shot_list_sort", "name");
  // The strings of the other family are still in the store, so getting "name" rather than
  // "modified" shows that the two are kept apart.
  PlanListSettings plans(true);
  plans.applyStored();
  EXPECT_EQ(plans.distanceFilter(), DistanceFilter::all);
  EXPECT_TRUE(plans.sortChosen());
  EXPECT_EQ(plans.sortKey(), PlanSort::name);
  EXPECT_EQ(plans.searchHistoryKey(), "user_data_shot_list_search_history");
}

TEST_F(PlanListSettingsTest, ClearingTheSortOnUpcomingStoresTimeAscendingAsChosenForNextTime) {
  PlanListSettings settings(false);
  settings.setDateFilter(DateFilter::future);
  settings.setSort(PlanSort::name, SortDirection::descending);
  EXPECT_EQ(prefs().getString("user_data_plan_list_sort"), "name");
  settings.clearSort();
  EXPECT_FALSE(settings.sortChosen());
  EXPECT_EQ(prefs().getString("user_data_plan_list_sort"), "time");
  EXPECT_EQ(prefs().getString("user_data_plan_list_sort_dir"), "ascending");
  // The object that was cleared counts its sort as unchosen, but the stored "time" reads back as a
  // choice, unlike a stored "modified".
  PlanListSettings next(false);
  next.applyStored();
  EXPECT_TRUE(next.sortChosen());
  EXPECT_EQ(next.sortKey(), PlanSort::time);
  EXPECT_EQ(next.sortDirection(), SortDirection::ascending);
}

TEST_F(PlanListSettingsTest, ClearingTheFiltersStoresAllAndAnEmptySearch) {
  PlanListSettings settings(true);
  settings.setDateFilter(DateFilter::past);
  settings.setPriorityFilter(PriorityFilter::top);
  settings.setDistanceFilter(DistanceFilter::ten);
  // Blanks at both ends are cut before the text is stored.
  settings.saveSearchText("  dawn ");
  EXPECT_EQ(prefs().getString("user_data_shot_list_search"), "dawn");
  EXPECT_EQ(prefs().getString("user_data_shot_list_priority"), "top");
  // With the flag set, a distance choice leaves no key behind, and clearing the filters below must
  // not create one either.
  EXPECT_FALSE(prefs().containsKey("user_data_shot_list_distance"));
  settings.clearFilters();
  EXPECT_EQ(settings.dateFilter(), DateFilter::all);
  EXPECT_EQ(settings.sortKey(), PlanSort::modified);
  EXPECT_EQ(prefs().getString("user_data_shot_list_date_filter"), "all");
  EXPECT_EQ(prefs().getString("user_data_shot_list_priority"), "all");
  EXPECT_EQ(prefs().getString("user_data_shot_list_search"), "");
  EXPECT_FALSE(prefs().containsKey("user_data_shot_list_distance"));
}

}  // namespace
}  // namespace orvane::user_data
