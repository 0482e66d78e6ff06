/*
 * Checks which copies of a marker are picked for removal. Candidates with identical text form a
 * group; the newest of each stays and the sids of the others are returned. A group of one, like an
 * empty input, yields nothing.
 */
#include "user_data/lists/core/duplicate_marker_selection.h"

#include <gtest/gtest.h>

namespace orvane::user_data {
namespace {

using Sids = std::vector<std::string>;

TEST(DuplicateMarkerSelectionTest, KeepsTheNewestOfEachGroupAndListsTheRestNewestFirst) {
  // b has the latest time, 3000, and stays; c at 2000 is listed before a at 1000.
  const std::vector<DedupCandidate> three = {{"a", R"({"t":1})", 1000}, {"b", R"({"t":1})", 3000},
                                             {"c", R"({"t":1})", 2000}};
  EXPECT_EQ(selectDuplicateMarkerSids(three), (Sids{"c", "a"}));
}

TEST(DuplicateMarkerSelectionTest, EqualTimesKeepTheSmallerSid) {
  EXPECT_EQ(selectDuplicateMarkerSids({{"m2", "{}", 5}, {"m1", "{}", 5}}), (Sids{"m2"}));
}

TEST(DuplicateMarkerSelectionTest, TextsCompareExactlyAndGroupsKeepTheirFirstOrder) {
  // The "B" group is seen first, so its older copy x2 comes before y1. w1 is the newest of all,
  // but the blank after its brace makes its text different, so it neither replaces y2 nor gets
  // listed.
  const std::vector<DedupCandidate> mixed = {
      {"x1", R"({"t":"B"})", 1}, {"y1", R"({"t":"a"})", 1}, {"y2", R"({"t":"a"})", 2},
      {"z1", R"({"t":"A"})", 1},  // differs by case only: no copy
      {"x2", R"({"t":"B"})", 0}, {"w1", R"({"t":"a"} )", 9}};
  EXPECT_EQ(selectDuplicateMarkerSids(mixed), (Sids{"x2", "y1"}));
  EXPECT_TRUE(selectDuplicateMarkerSids({{"only", "{}", 1}}).empty());
  EXPECT_TRUE(selectDuplicateMarkerSids({}).empty());
}

}  // namespace
}  // namespace orvane::user_data
