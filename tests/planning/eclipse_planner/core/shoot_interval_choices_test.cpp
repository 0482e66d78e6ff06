/*
 * Checks the small choices behind the shooting interval, bracket and focal length pickers. Each is
 * a function of its arguments alone: a list is built or given, and a stored value is matched to an
 * entry in it. The cases concentrate on values that have no exact entry, where a fixed fallback
 * decides.
 */
#include "planning/eclipse_planner/core/shoot_interval_choices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace orvane::planning {
namespace {

TEST(IntervalChoices, OfferedSetWithTheWindowDefault) {
  const std::vector<double> offered = {1,  2,   3,   4,   5,   6,   7,   8,   10,  15,   20,   30,
                                       45, 60,  90,  120, 180, 300, 600, 900, 1200, 1800, 3600};
  EXPECT_EQ(intervalChoices(std::nullopt), offered);
  EXPECT_EQ(intervalChoices(5.0), offered);  // no duplicate
  auto withTwelve = intervalChoices(12.0);
  ASSERT_EQ(withTwelve.size(), offered.size() + 1);
  const auto at = std::find(withTwelve.begin(), withTwelve.end(), 12.0) - withTwelve.begin();
  // The neighbours show that the extra value is inserted in ascending order, not appended.
  EXPECT_EQ(withTwelve[at - 1], 10);
  EXPECT_EQ(withTwelve[at + 1], 15);
  // Zero, negative and NaN defaults are not usable intervals and leave the offered list as it is.
  EXPECT_EQ(intervalChoices(0.0), offered);
  EXPECT_EQ(intervalChoices(-4.0), offered);
  EXPECT_EQ(intervalChoices(std::numeric_limits<double>::quiet_NaN()), offered);
  EXPECT_EQ(intervalChoices(0.5).front(), 0.5);
}

TEST(IntervalChoices, PickerOpensOnTheCurrentOrTheLargest) {
  const auto choices = intervalChoices(std::nullopt);
  // The picker gets an index, not a value. 13 is not in the list, so the index of the last entry,
  // 3600, is returned rather than that of the nearest one.
  EXPECT_EQ(choices[intervalPickerSelection(choices, 30)], 30);
  EXPECT_EQ(choices[intervalPickerSelection(choices, 13)], 3600);
}

TEST(BracketPicker, SelectionNeedsBracketsOnAndAnOfferedCount) {
  EXPECT_EQ(bracketPickerSelection(true, 5), 5);
  EXPECT_EQ(bracketPickerSelection(true, 7), 7);
  EXPECT_EQ(bracketPickerSelection(true, 1), 0);  // 1 is stored but not offered
  EXPECT_EQ(bracketPickerSelection(false, 5), 0);
  EXPECT_EQ(std::vector<int>(kBracketPickerFrames.begin(), kBracketPickerFrames.end()), (std::vector<int>{0, 3, 5, 7}));
}

TEST(IntervalNumberText, WholeWithoutDecimalsElseShortest) {
  EXPECT_EQ(intervalNumberText(5, "s"), "5s");
  EXPECT_EQ(intervalNumberText(0.5, "s"), "0.5s");
  // 90.5 / 60 has no short decimal form, so the text carries as many digits as are needed to read
  // the same double back.
  EXPECT_EQ(intervalNumberText(90.5 / 60, "m"), "1.5083333333333333m");
  EXPECT_EQ(intervalNumberText(1.5, "分"), "1.5分");
}

TEST(NearestFocalLength, AbsoluteDifferenceFirstOfEquals) {
  const std::vector<double> lengths = {8, 50, 55, 56, 58, 3000};
  EXPECT_EQ(nearestFocalLength(lengths, 52), 50);
  EXPECT_EQ(nearestFocalLength(lengths, 57), 56);  // 56 and 58 equally near: the first
  EXPECT_EQ(nearestFocalLength(lengths, 5000), 3000);
  EXPECT_EQ(nearestFocalLength(lengths, 1), 8);
  EXPECT_EQ(nearestFocalLength(lengths, 8), 8);
  // No difference to NaN compares as smaller, and the first length is the result.
  EXPECT_EQ(nearestFocalLength(lengths, std::numeric_limits<double>::quiet_NaN()), 8);
}

}  // namespace
}  // namespace orvane::planning
