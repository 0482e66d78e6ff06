/*
 * Checks the filter and sort choices of the plan list and the rules behind them. Choices are
 * stored by member name and read back from it, with unknown names giving no value. The filters are
 * then tested against times relative to a fixed now and against priorities, and the sort order
 * against plans without a time. The last test covers naming a folder after the titles of its
 * plans.
 */
#include "user_data/lists/core/plan_list_choices.h"

#include <gtest/gtest.h>

namespace orvane::user_data {
namespace {

// Times are in milliseconds, so a day is 24 * 60 * 60 * 1000 = 86400000.
constexpr std::int64_t kNow = 1'800'000'000'000;
constexpr std::int64_t kDay = 86'400'000;

TEST(PlanListChoicesTest, DateFiltersCarryTheirNumbersAndNamesInOrder) {
  // Positive numbers are the length of the window in days. The negative ones are plain markers and
  // not lengths: pastYear carries -3 yet reaches back 365 days.
  const std::vector<std::tuple<DateFilter, int, const char*>> table = {
      {DateFilter::all, 0, "all"},        {DateFilter::past, -2, "past"},
      {DateFilter::future, -1, "future"}, {DateFilter::pastYear, -3, "pastYear"},
      {DateFilter::oneDay, 1, "oneDay"},  {DateFilter::threeDays, 3, "threeDays"},
      {DateFilter::week, 7, "week"},      {DateFilter::month, 31, "month"},
      {DateFilter::year, 365, "year"}};
  int index = 0;
  for (const auto& [filter, number, name] : table) {
    // The index moves on once per row, which ties the enum order to the order of this table.
    EXPECT_EQ(static_cast<int>(filter), index++) << name;
    EXPECT_EQ(dateFilterValue(filter), number) << name;
    EXPECT_EQ(memberName(filter), name);
    EXPECT_EQ(dateFilterNamed(name), filter);
  }
  // Names must match exactly, including letter case.
  EXPECT_EQ(dateFilterNamed("Week"), std::nullopt);
  EXPECT_EQ(dateFilterNamed(""), std::nullopt);
}

TEST(PlanListChoicesTest, EveryStoredEnumReadsBackByItsMemberName) {
  for (auto filter : {PriorityFilter::all, PriorityFilter::top, PriorityFilter::important, PriorityFilter::ranked,
                      PriorityFilter::none}) {
    // Reading back what memberName wrote must give the same member; renaming one would make
    // choices already stored under the old name unreadable.
    EXPECT_EQ(priorityFilterNamed(memberName(filter)), filter);
  }
  for (auto sort : {PlanSort::name, PlanSort::distance, PlanSort::modified, PlanSort::time, PlanSort::priority}) {
    EXPECT_EQ(planSortNamed(memberName(sort)), sort);
  }
  EXPECT_EQ(sortDirectionOfName("ascending"), SortDirection::ascending);
  EXPECT_EQ(sortDirectionOfName("descending"), SortDirection::descending);
  for (DistanceFilter filter : kDistanceFilters) EXPECT_EQ(distanceFilterOfName(memberName(filter)), filter);
  EXPECT_EQ(memberName(DistanceFilter::twentyFive), "twentyFive");
  EXPECT_EQ(planSortNamed("shotTime"), std::nullopt);
  EXPECT_EQ(distanceFilterOfName("25"), std::nullopt);
}

TEST(PlanListChoicesTest, DateWindowsTakeTheirInclusiveEdgesOnly) {
  struct Case {
    DateFilter filter;
    double days;
    bool passes;
  };
  // Days count from now, negative for the past. Both ends of a window are included: oneDay takes 0
  // and 1 but neither -0.001 nor 1.001.
  const std::vector<Case> cases = {
      {DateFilter::oneDay, 0, true},       {DateFilter::oneDay, 1, true},      {DateFilter::oneDay, 1.001, false},
      {DateFilter::oneDay, -0.001, false}, {DateFilter::threeDays, 3, true},   {DateFilter::threeDays, 3.01, false},
      {DateFilter::week, 7, true},         {DateFilter::week, 7.01, false},    {DateFilter::month, 31, true},
      {DateFilter::month, 31.01, false},   {DateFilter::year, 365, true},      {DateFilter::year, 365.01, false},
      {DateFilter::pastYear, -365, true},  {DateFilter::pastYear, -365.01, false}, {DateFilter::pastYear, 0.01, false},
      {DateFilter::past, 0, true},         {DateFilter::past, 0.001, false},   {DateFilter::past, -9000, true},
      {DateFilter::future, 0, true},       {DateFilter::future, -0.001, false}, {DateFilter::all, -9000, true},
  };
  for (const Case& c : cases) {
    // A thousandth of a day is 86400 ms, so the cast to whole milliseconds does not swallow the
    // small steps over an edge.
    const auto t = kNow + static_cast<std::int64_t>(c.days * kDay);
    EXPECT_EQ(dateFilterAccepts(c.filter, t, kNow), c.passes) << memberName(c.filter) << " " << c.days;
  }
}

TEST(PlanListChoicesTest, StoredFiltersOpenOnTheirTabAndTabsOnTheirDefaultSort) {
  // There are only three tabs, so a day-count filter opens the future tab and pastYear the past
  // one.
  EXPECT_EQ(dateTabOf(DateFilter::week), DateFilter::future);
  EXPECT_EQ(dateTabOf(DateFilter::oneDay), DateFilter::future);
  EXPECT_EQ(dateTabOf(DateFilter::year), DateFilter::future);
  EXPECT_EQ(dateTabOf(DateFilter::pastYear), DateFilter::past);
  EXPECT_EQ(dateTabOf(DateFilter::past), DateFilter::past);
  EXPECT_EQ(dateTabOf(DateFilter::all), DateFilter::all);
  // Each tab starts with the plans nearest to now: the soonest first for the future, the latest
  // first for the past.
  EXPECT_EQ(defaultSortFor(DateFilter::future), std::pair(PlanSort::time, SortDirection::ascending));
  EXPECT_EQ(defaultSortFor(DateFilter::past), std::pair(PlanSort::time, SortDirection::descending));
  EXPECT_EQ(defaultSortFor(DateFilter::all), std::pair(PlanSort::modified, SortDirection::descending));
}

TEST(PlanListChoicesTest, PriorityFiltersAreMinimumsExceptNone) {
  // Rows: filter; columns: priority 0..3.
  const std::vector<std::pair<PriorityFilter, std::array<bool, 4>>> table = {
      {PriorityFilter::all, {true, true, true, true}},
      {PriorityFilter::top, {false, false, false, true}},
      {PriorityFilter::important, {false, false, true, true}},
      {PriorityFilter::ranked, {false, true, true, true}},
      {PriorityFilter::none, {true, false, false, false}},
  };
  // The minimums are 0 for all, 1 for ranked, 2 for important and 3 for top. none is the exception
  // and takes priority 0 alone.
  for (const auto& [filter, row] : table) {
    for (int priority = 0; priority < 4; ++priority) {
      EXPECT_EQ(priorityMeets(filter, priority), row[priority]) << memberName(filter) << " " << priority;
    }
  }
}

TEST(PlanListChoicesTest, SortChoicesPairEachKeyAscendingThenDescending) {
  // The keys keep the order in which they are passed, and each yields two entries, so two keys
  // give four choices.
  const auto choices = sortChoices(std::vector<PlanSort>{PlanSort::time, PlanSort::name});
  ASSERT_EQ(choices.size(), 4u);
  EXPECT_EQ(choices[0], std::pair(PlanSort::time, SortDirection::ascending));
  EXPECT_EQ(choices[1], std::pair(PlanSort::time, SortDirection::descending));
  EXPECT_EQ(choices[3], std::pair(PlanSort::name, SortDirection::descending));
}

TEST(PlanListChoicesTest, MissingTimesComeLastInBothDirections) {
  for (auto direction : {SortDirection::ascending, SortDirection::descending}) {
    // A positive result puts the first argument later. The direction may turn the order only when
    // both times are present; reversing the whole result would move plans without a time to the
    // top.
    EXPECT_GT(compareOptionalTimes(std::nullopt, 5, direction), 0);
    EXPECT_LT(compareOptionalTimes(5, std::nullopt, direction), 0);
    EXPECT_EQ(compareOptionalTimes(std::nullopt, std::nullopt, direction), 0);
  }
  EXPECT_LT(compareOptionalTimes(1, 2, SortDirection::ascending), 0);
  EXPECT_GT(compareOptionalTimes(1, 2, SortDirection::descending), 0);
}

TEST(PlanListChoicesTest, RebuiltFoldersAreNamedAfterTheirPlans) {
  // Titles are passed newest first. The shared start is "Sunrise Tower " and its trailing blank is
  // removed.
  EXPECT_EQ(suggestFolderName({"Sunrise Tower 3", "Sunrise Tower 2", "Sunrise Tower 1"}), "Sunrise Tower");
  // "Milk" ends inside a word: cut back to nothing, so the newest title wins.
  EXPECT_EQ(suggestFolderName({"Milky Way", "Milk run"}), "Milky Way");
  // The shared "D" is no usable name, so the title that occurs most often wins, even over the
  // newer "Dusk". When each occurs once, as in the next check, the newest is taken.
  EXPECT_EQ(suggestFolderName({"Dusk", "Dawn", "Dawn"}), "Dawn");
  EXPECT_EQ(suggestFolderName({"Dawn", "Dusk", "Noon"}), "Dawn");
  EXPECT_EQ(suggestFolderName({"Only one"}), "Only one");
  // A prefix that stops at a blank stays; one under 3 characters does not.
  EXPECT_EQ(suggestFolderName({"Lake Bled east", "Lake Bled west"}), "Lake Bled");
  // The shared start "ab" has two characters, one too few, so the newest title is used.
  EXPECT_EQ(suggestFolderName({"ab x", "ab y"}), "ab x");
  // Characters, not bytes: É and È share their first byte, which is no prefix.
  EXPECT_EQ(suggestFolderName({"abcÉ", "abcÈ"}), "abc");
}

}  // namespace
}  // namespace orvane::user_data
