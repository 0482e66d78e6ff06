/*
 * Checks the arithmetic that turns a page width and a number of hinges into columns, and the
 * cutting of a list into runs for them.
 */
#include "user_data/sharing/core/share_columns.h"

#include <gtest/gtest.h>

#include <string>

namespace orvane::user_data {
namespace {

TEST(ShareColumnsTest, ColumnsFollowTheWidthUpToFourOfAtMost520) {
  struct Case {
    double width;
    int hinges;
    ColumnPlan plan;
  };
  // The margins take 28 and each gap 14: 760 gives (732 − 14) / 2 = 359. For 3000, four columns
  // would be 732.5 wide and stop at 520. A width below the margins still gives one column, of
  // width 0.
  for (const Case& c : {Case{360, 0, {1, 332}}, Case{760, 0, {2, 359}}, Case{3000, 0, {4, 520}},
                        Case{0, 0, {1, 0}}, Case{10, 0, {1, 0}},
                        // one column needs 340 + 14: 28 + 2 × 354 − 14 = 722 is the first width for two
                        Case{721.9, 0, {1, 520}}, Case{722, 0, {2, 340}},
                        // a hinge keeps to its two panes, two folds to three
                        Case{3000, 1, {2, 520}}, Case{1100, 2, {3, (1072.0 - 28) / 3}}}) {
    const ColumnPlan plan = planShareColumns(c.width, c.hinges);
    EXPECT_EQ(plan.columns, c.plan.columns) << c.width << " " << c.hinges;
    EXPECT_NEAR(plan.columnWidth, c.plan.columnWidth, 1e-9) << c.width << " " << c.hinges;
  }
}

TEST(ShareColumnsTest, SplittingKeepsTheOrderAndGivesTheFirstRunsTheRest) {
  const std::vector<std::string> seven{"a", "b", "c", "d", "e", "f", "g"};
  // Seven over three is two each with one left, which goes to the first run.
  EXPECT_EQ(splitIntoColumns(3, seven),
            (std::vector<std::vector<std::string>>{{"a", "b", "c"}, {"d", "e"}, {"f", "g"}}));
  // Fewer items than columns leave no empty runs.
  EXPECT_EQ(splitIntoColumns(4, std::vector<int>{1, 2}), (std::vector<std::vector<int>>{{1}, {2}}));
  EXPECT_EQ(splitIntoColumns(1, std::vector<int>{1, 2}), (std::vector<std::vector<int>>{{1, 2}}));
  EXPECT_TRUE(splitIntoColumns(0, seven).empty());
  EXPECT_TRUE(splitIntoColumns(-2, seven).empty());
  EXPECT_TRUE(splitIntoColumns(3, std::vector<int>{}).empty());
}

}  // namespace
}  // namespace orvane::user_data
