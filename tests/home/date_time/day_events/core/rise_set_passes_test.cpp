#include "home/date_time/day_events/core/rise_set_passes.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "home/date_time/day_events/core/least_recently_used_map.h"
#include "home/date_time/day_events/core/motion_direction.h"

namespace orvane::home {
namespace {

using base::DateTime;

// Day 10 of March 2025 at an hour (may be negative or past 24) and minute.
DateTime at(int hour, int minute = 0) { return DateTime::local(2025, 3, 10, hour, minute); }

TEST(PairRisesWithSetsTest, EachRiseTakesTheFirstLaterSet) {
  // Unsorted input; the last rise has no later set; the middle two share a set.
  const std::vector<RiseSetPass> passes =
      pairRisesWithSets({at(30), at(-10), at(20), at(22)}, {at(27), at(-2)});
  const std::vector<RiseSetPass> expected = {{at(-10), at(-2)}, {at(20), at(27)}, {at(22), at(27)}};
  EXPECT_EQ(passes, expected);
}

struct MoonChoiceCase {
  std::string name;
  std::vector<RiseSetPass> passes;
  DateTime now;
  bool up;
  std::optional<RiseSetPass> expected;
};

class ChooseMoonPassTest : public ::testing::TestWithParam<MoonChoiceCase> {};

TEST_P(ChooseMoonPassTest, PicksThePassToShow) {
  const MoonChoiceCase& c = GetParam();
  EXPECT_EQ(chooseMoonPass(c.passes, c.now, c.up), c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Rules, ChooseMoonPassTest,
    ::testing::Values(
        // Up at 02:00, rose yesterday evening: that pass, its rise on the previous day.
        MoonChoiceCase{"up_rose_yesterday", {{at(-30), at(-20)}, {at(-4), at(9)}, {at(21), at(33)}}, at(2), true,
                       RiseSetPass{at(-4), at(9)}},
        // Up but no pass holds the moment: the last one risen by then.
        MoonChoiceCase{"up_no_holding_pass", {{at(-30), at(-20)}, {at(-4), at(1)}, {at(21), at(33)}}, at(2), true,
                       RiseSetPass{at(-4), at(1)}},
        MoonChoiceCase{"up_all_later", {{at(21), at(33)}}, at(2), true, RiseSetPass{at(21), at(33)}},
        // Down at noon: set this morning after rising yesterday, rises again tonight.
        MoonChoiceCase{"down_rises_tonight", {{at(-4), at(9)}, {at(21), at(33)}}, at(12), false,
                       RiseSetPass{at(21), at(33)}},
        // Down, set this morning, no rise today: the pass that set this morning.
        MoonChoiceCase{"down_set_this_morning", {{at(-4), at(9)}, {at(25), at(36)}}, at(12), false,
                       RiseSetPass{at(-4), at(9)}},
        // Down and no event today: the next rise after the moment.
        MoonChoiceCase{"down_nothing_today", {{at(-30), at(-20)}, {at(26), at(37)}, {at(50), at(60)}}, at(12), false,
                       RiseSetPass{at(26), at(37)}},
        MoonChoiceCase{"down_all_past", {{at(-50), at(-40)}, {at(-30), at(-20)}}, at(12), false,
                       RiseSetPass{at(-30), at(-20)}},
        MoonChoiceCase{"no_passes", {}, at(12), true, std::nullopt}),
    [](const auto& info) { return info.param.name; });

struct CoreChoiceCase {
  std::string name;
  std::vector<RiseSetPass> passes;
  DateTime date;
  bool up;
  std::optional<RiseSetPass> expected;
};

class ChooseCorePassTest : public ::testing::TestWithParam<CoreChoiceCase> {};

TEST_P(ChooseCorePassTest, PicksThePassToShow) {
  const CoreChoiceCase& c = GetParam();
  EXPECT_EQ(chooseCorePass(c.passes, c.date, c.up), c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Rules, ChooseCorePassTest,
    ::testing::Values(
        // Up: the pass holding the moment, even when another rises that day.
        CoreChoiceCase{"up_holding", {{at(-6), at(3)}, {at(20), at(29)}}, at(1), true, RiseSetPass{at(-6), at(3)}},
        // A moment exactly at the rise counts as held.
        CoreChoiceCase{"up_at_rise", {{at(-20), at(-11)}, {at(5), at(14)}}, at(5), true, RiseSetPass{at(5), at(14)}},
        CoreChoiceCase{"down_rises_today", {{at(-6), at(3)}, {at(20), at(29)}}, at(12), false,
                       RiseSetPass{at(20), at(29)}},
        CoreChoiceCase{"down_sets_today", {{at(-6), at(3)}, {at(30), at(39)}}, at(12), false,
                       RiseSetPass{at(-6), at(3)}},
        CoreChoiceCase{"down_next_rise", {{at(-30), at(-25)}, {at(30), at(50)}}, at(12), false,
                       RiseSetPass{at(30), at(50)}},
        CoreChoiceCase{"none", {{at(-30), at(-25)}}, at(12), false, std::nullopt}),
    [](const auto& info) { return info.param.name; });

TEST(LeastRecentlyUsedMapTest, TheFullMapDropsTheEntryUsedLongestAgo) {
  LeastRecentlyUsedMap<int, int> map(3);
  map.insert(1, 10);
  map.insert(2, 20);
  map.insert(3, 30);
  ASSERT_NE(map.find(1), nullptr);  // 1 becomes the most recent
  map.insert(4, 40);                // evicts 2, not 1
  EXPECT_TRUE(map.contains(1));
  EXPECT_FALSE(map.contains(2));
  EXPECT_EQ(map.size(), 3u);
}

struct MotionCase {
  std::string name;
  double altitude1, azimuth1, altitude2, azimuth2;
  double expected;
};

class ScreenMotionAngleTest : public ::testing::TestWithParam<MotionCase> {};

TEST_P(ScreenMotionAngleTest, PointsAlongTheMotion) {
  const MotionCase& c = GetParam();
  EXPECT_NEAR(screenMotionAngle(c.altitude1, c.azimuth1, c.altitude2, c.azimuth2), c.expected, 1e-9) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScreenMotionAngleTest,
    ::testing::Values(
        MotionCase{"rising_straight_up", 0, 90, 1, 90, -M_PI / 2},
        MotionCase{"setting_straight_down", 1, 270, 0, 270, M_PI / 2},
        MotionCase{"level_east", 0, 90, 0, 91, 0},
        // Across north 359 -> 1 is +2 degrees, not -358.
        MotionCase{"across_north", 0, 359, 0, 1, 0},
        MotionCase{"across_north_rising", -0.5, 359, 0.5, 1, std::atan2(-1.0, 2.0 * std::cos(0.0))}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace orvane::home
