/*
 * Checks the filtering and sorting behind the plan lists without any widgets. Rows go into a
 * PlanRowSet, which links plans to their folders, and filterPlanRows applies the inputs to it and
 * gives the visible rows and the counts for the tabs. The same functions serve two levels: the
 * folder list, where a folder is judged through its plans, and the plan list of one folder, where
 * each plan stands for itself. Time is passed in as a fixed value, so no result depends on the
 * clock.
 */
#include "user_data/lists/plan_list_filter.h"

#include <gtest/gtest.h>

namespace orvane::user_data {
namespace {

constexpr std::int64_t kNow = 1'800'000'000'000;
// One day in milliseconds: 24 × 60 × 60 × 1000.
constexpr std::int64_t kDay = 86'400'000;

// Builds a top-level row unless a parent is given. The search text is the title in lower case, and
// the modified time is ten days before kNow, so a row judged by that time counts as past.
UserDataListRow row(std::string sid, std::string title, std::optional<std::string> parent = std::nullopt) {
  UserDataListRow r;
  r.sid = std::move(sid);
  r.title = std::move(title);
  r.searchText = r.title;
  for (char& c : r.searchText) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  r.parentSid = std::move(parent);
  r.modifiedAt = kNow - 10 * kDay;
  return r;
}

UserDataListRow plan(std::string sid, std::string title, std::string parent, std::optional<std::int64_t> time,
                     int priority = 0) {
  UserDataListRow r = row(std::move(sid), std::move(title), std::move(parent));
  r.planTime = time;
  r.priority = priority;
  return r;
}

std::vector<std::string> sidsOf(const std::vector<const UserDataListRow*>& rows) {
  std::vector<std::string> sids;
  for (const UserDataListRow* r : rows) sids.push_back(r->sid);
  return sids;
}

// Two folders with plans, one empty folder, an orphan; the Alps lie ahead,
// the Coast behind.
class PlanListFilterTest : public ::testing::Test {
 protected:
  // The order of the rows matters, as a later test reads them by index: alps is 0, coast is 3 and
  // empty is 5. The plan o1 names a parent that is not in the set.
  PlanListFilterTest()
      : set_({row("alps", "Alps"), plan("a1", "Matterhorn dawn", "alps", kNow + 2 * kDay, 3),
              plan("a2", "Eiger dusk", "alps", kNow - 3 * kDay, 1), row("coast", "Coast"),
              plan("c1", "Lighthouse", "coast", kNow - 5 * kDay), row("empty", "Empty folder"),
              plan("o1", "Lost plan", "gone", kNow)},
             true) {
    in_.nowMs = kNow;
  }

  // Copies in_, so a test can change the plan-list inputs without touching those of the folder
  // list.
  PlanFilterInputs planListOf(const char* folder) const {
    PlanFilterInputs in = in_;
    in.planList = true;
    in.folderSid = folder;
    return in;
  }

  PlanRowSet set_;
  PlanFilterInputs in_;
};

TEST_F(PlanListFilterTest, OrphansAreFoundAndNeverListedAtTheTop) {
  EXPECT_EQ(set_.orphanSids(), std::vector<std::string>{"o1"});
  in_.sortKey = PlanSort::name;
  in_.sortDirection = SortDirection::ascending;
  const PlanFilterResult result = filterPlanRows(set_, in_);
  EXPECT_EQ(sidsOf(result.visible), (std::vector<std::string>{"alps", "coast", "empty"}));
  // Counts the three folders only; neither the plans inside them nor the orphan belong to this
  // level.
  EXPECT_EQ(result.levelTotal, 3);
  // The second argument turns the search for orphans on; with false the same kind of lost plan is
  // not reported.
  EXPECT_TRUE(PlanRowSet({plan("o1", "Lost", "gone", 1)}, false).orphanSids().empty());
}

TEST_F(PlanListFilterTest, TabCountsDoNotDependOnTheTab) {
  in_.dateFilter = DateFilter::future;
  const PlanFilterResult future = filterPlanRows(set_, in_);
  // The coast's only plan is past: counted in past, not in future. The empty
  // folder's own time (its modified time) is past.
  EXPECT_EQ(sidsOf(future.visible), std::vector<std::string>{"alps"});
  EXPECT_EQ(future.futureCount, 1);
  // The Alps count on both tabs, through a1 in two days and a2 three days ago. That is why 1 and 3
  // add up to more than the 3 folders.
  EXPECT_EQ(future.pastCount, 3);
  EXPECT_EQ(future.allCount, 3);
  in_.dateFilter = DateFilter::past;
  const PlanFilterResult past = filterPlanRows(set_, in_);
  EXPECT_EQ(past.futureCount, future.futureCount);
  EXPECT_EQ(past.pastCount, future.pastCount);
}

TEST_F(PlanListFilterTest, AFolderPassesTheSearchThroughOneOfItsPlans) {
  in_.query = "lighthouse";
  EXPECT_EQ(sidsOf(filterPlanRows(set_, in_).visible), std::vector<std::string>{"coast"});
  in_.query = "alps";
  EXPECT_EQ(sidsOf(filterPlanRows(set_, in_).visible), std::vector<std::string>{"alps"});
  // In a plan list only the plan's own text counts.
  PlanFilterInputs in = planListOf("alps");
  in.query = "alps";
  EXPECT_TRUE(filterPlanRows(set_, in).visible.empty());
}

TEST_F(PlanListFilterTest, FolderPrioritiesComeFromTheirPlans) {
  in_.sortKey = PlanSort::name;
  in_.sortDirection = SortDirection::ascending;
  in_.priorityFilter = PriorityFilter::ranked;
  EXPECT_EQ(sidsOf(filterPlanRows(set_, in_).visible), std::vector<std::string>{"alps"});
  in_.priorityFilter = PriorityFilter::top;
  EXPECT_EQ(sidsOf(filterPlanRows(set_, in_).visible), std::vector<std::string>{"alps"});
  // An empty folder passes only "no priority"; the coast's plan has none.
  in_.priorityFilter = PriorityFilter::none;
  EXPECT_EQ(sidsOf(filterPlanRows(set_, in_).visible), (std::vector<std::string>{"coast", "empty"}));
  PlanFilterInputs in = planListOf("alps");
  in.priorityFilter = PriorityFilter::important;
  // Only a1 with priority 3 passes as important; a2 with priority 1 does not.
  EXPECT_EQ(sidsOf(filterPlanRows(set_, in).visible), std::vector<std::string>{"a1"});
}

TEST(PlanListDistanceTest, VisibleAndRadiusFiltersMeasureFromTheReference) {
  UserDataListRow near = row("near", "Near");
  near.latitude = 46.01;
  near.longitude = 7.0;
  UserDataListRow far = row("far", "Far");
  far.latitude = 47.0;
  far.longitude = 7.0;
  const UserDataListRow nowhere = row("nowhere", "Nowhere");
  PlanFilterInputs in;
  in.reference = common::GeoPoint{46.0, 7.0};
  in.distanceFilter = DistanceFilter::visible;
  // Without a map area: within 50 km of the reference.
  EXPECT_TRUE(rowPassesDistanceFilter(near, in));
  // One degree of latitude is about 111 km, so far lies well outside the 50 km, while near is only
  // about 1 km away.
  EXPECT_FALSE(rowPassesDistanceFilter(far, in));
  // A row without a position fails any distance filter in use, whatever the limit.
  EXPECT_FALSE(rowPassesDistanceFilter(nowhere, in));
  in.distanceFilter = DistanceFilter::hundred;
  in.distanceLimitMetres = 100'000;
  EXPECT_TRUE(rowPassesDistanceFilter(far, in) == false);
  // The limit in metres decides, not the name of the filter: about 111 km fails at 100'000 and
  // passes at 112'000.
  in.distanceLimitMetres = 112'000;
  EXPECT_TRUE(rowPassesDistanceFilter(far, in));
  EXPECT_FALSE(rowPassesDistanceFilter(nowhere, in));
  // A plan list ignores the distance filter.
  in.planList = true;
  in.folderSid = "f";
  const PlanRowSet set({row("f", "F"), plan("p", "Plan", "f", 1)}, false);
  // The plan has no position and would fail the filter in the folder list, yet it is still listed
  // here.
  EXPECT_EQ(filterPlanRows(set, in).visible.size(), 1u);
}

TEST(PlanListDistanceTest, AnAreaAcrossTheAntimeridianTakesLongitudesByWholeTurns) {
  UserDataListRow east = row("east", "East");
  east.latitude = 0;
  east.longitude = 175;
  UserDataListRow west = row("west", "West");
  west.latitude = 0;
  west.longitude = -160;
  PlanFilterInputs in;
  in.distanceFilter = DistanceFilter::visible;
  in.area = PlanSearchBox{.south = -10, .north = 10, .west = -190, .east = -170};
  // 175 − 360 is −185, which lies between −190 and −170. For the western row, −160 and 200 both
  // miss that range.
  EXPECT_TRUE(rowPassesDistanceFilter(east, in));
  EXPECT_FALSE(rowPassesDistanceFilter(west, in));
  in.area = PlanSearchBox{.south = -10, .north = 10, .west = -200, .east = 170};
  EXPECT_TRUE(rowPassesDistanceFilter(west, in));  // 370 degrees wide
  east.latitude = 11;
  // Latitude is checked by itself: 11 is north of the limit of 10, even though the box spans every
  // longitude.
  EXPECT_FALSE(rowPassesDistanceFilter(east, in));
}

TEST_F(PlanListFilterTest, TimeSortKeepsRowsWithoutATimeLastInBothDirections) {
  PlanFilterInputs in = planListOf("alps");
  const PlanRowSet set({row("alps", "Alps"), plan("a1", "B", "alps", kNow + kDay), plan("a2", "A", "alps", std::nullopt),
                        plan("a3", "C", "alps", kNow - kDay)},
                       false);
  in.sortKey = PlanSort::time;
  in.sortDirection = SortDirection::descending;
  // a2 has no time and stays last while a1 and a3 change places, so the missing time is not
  // treated as an early or late one.
  EXPECT_EQ(sidsOf(filterPlanRows(set, in).visible), (std::vector<std::string>{"a1", "a3", "a2"}));
  in.sortDirection = SortDirection::ascending;
  EXPECT_EQ(sidsOf(filterPlanRows(set, in).visible), (std::vector<std::string>{"a3", "a1", "a2"}));
}

TEST_F(PlanListFilterTest, PrioritySortBreaksTiesByNextTimeThenTitle) {
  const PlanRowSet set({row("f", "F"), plan("late", "Alpha", "f", kNow + 3 * kDay, 2),
                        plan("soon", "Zulu", "f", kNow + kDay, 2), plan("same", "Beta", "f", kNow + 3 * kDay, 2),
                        plan("top", "Mid", "f", kNow + 9 * kDay, 3), plan("low", "Low", "f", kNow, 0)},
                       false);
  PlanFilterInputs in = planListOf("f");
  in.sortKey = PlanSort::priority;
  in.sortDirection = SortDirection::descending;
  // Three plans share priority 2. The one due in a day comes first, and the two due in three days
  // follow by title, Alpha before Beta.
  EXPECT_EQ(sidsOf(filterPlanRows(set, in).visible),
            (std::vector<std::string>{"top", "soon", "late", "same", "low"}));
  in.sortDirection = SortDirection::ascending;
  // Only the priority order turns round; the tied plans keep the sequence soon, late, same.
  EXPECT_EQ(sidsOf(filterPlanRows(set, in).visible),
            (std::vector<std::string>{"low", "soon", "late", "same", "top"}));
}

TEST_F(PlanListFilterTest, DistanceSortPutsRowsWithoutPositionLastAscending) {
  std::vector<UserDataListRow> rows{row("a", "A"), row("b", "B"), row("c", "C")};
  rows[0].latitude = 1;
  rows[0].longitude = 0;
  rows[2].latitude = 0.5;
  rows[2].longitude = 0;
  const PlanRowSet set(std::move(rows), true);
  in_.reference = common::GeoPoint{0, 0};
  in_.sortKey = PlanSort::distance;
  in_.sortDirection = SortDirection::ascending;
  EXPECT_EQ(sidsOf(filterPlanRows(set, in_).visible), (std::vector<std::string>{"c", "a", "b"}));
  in_.sortDirection = SortDirection::descending;
  // Unlike the time sort, this one turns round completely: a row without a position acts as the
  // farthest, so it comes first when descending.
  EXPECT_EQ(sidsOf(filterPlanRows(set, in_).visible), (std::vector<std::string>{"b", "a", "c"}));
}

TEST_F(PlanListFilterTest, AFolderShotIsItsNextPlanOrElseItsLatestPastOne) {
  const UserDataListRow& alps = set_.rows()[0];
  // The holder is the plan that supplies the time, not the folder. With all dates allowed, a1 in
  // two days wins over a2, which is past.
  EXPECT_EQ(rowShotTime(alps, set_, in_)->holder->sid, "a1");
  in_.dateFilter = DateFilter::past;
  EXPECT_EQ(rowShotTime(alps, set_, in_)->holder->sid, "a2");
  in_.dateFilter = DateFilter::future;
  EXPECT_EQ(rowShotTime(set_.rows()[3], set_, in_), std::nullopt);  // the coast has no future plan
  in_.dateFilter = DateFilter::all;
  EXPECT_EQ(rowShotTime(set_.rows()[3], set_, in_)->holder->sid, "c1");
  // The modified time that puts this folder on the past tab does not count as a shot time.
  EXPECT_EQ(rowShotTime(set_.rows()[5], set_, in_), std::nullopt);  // empty, no own time
}

}  // namespace
}  // namespace orvane::user_data
