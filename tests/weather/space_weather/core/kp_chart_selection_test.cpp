/*
 * Pins down two choices the Kp chart makes: which points of a history are shown, and which bar a
 * tap selects. Both tests are tables of cases run in a loop, and the name or inputs of the case go
 * into the trace so that a failure points at its row.
 */
#include "weather/space_weather/core/kp_chart_selection.h"

#include <gtest/gtest.h>


namespace orvane::weather {
namespace {

using base::DateTime;
using base::Duration;

// The values run 0 to 8 and repeat, and the first half of the points is marked observed, so
// neighbouring points differ in more than their time.
std::vector<KpPoint> threeHourly(const DateTime& first, int count) {
  std::vector<KpPoint> points;
  for (int i = 0; i < count; ++i) points.push_back({first.add(Duration::hours(3 * i)), double(i % 9), i < count / 2});
  return points;
}

TEST(KpHistoryWindow, KeepsThePointsOfTheLastDaysOnlyWhenMoreThanOneRemains) {
  const DateTime first = DateTime::utc(2024, 1, 10);
  // Eight points a day make 64 points eight days long. With one day before Jan 16 02:00 the first
  // point kept is Jan 15 03:00, index 41, which leaves 64 - 41 = 23. Points later than now stay
  // in.
  const std::vector<KpPoint> week = threeHourly(first, 64);  // Jan 10 00:00 to Jan 17 21:00
  const DateTime now = DateTime::utc(2024, 1, 16, 2);
  const struct {
    const char* name;
    std::vector<KpPoint> points;
    int days;
    DateTime now;
    std::size_t size;
    std::optional<DateTime> first;
  } cases[] = {
      {"one day", week, 1, now, 23, DateTime::utc(2024, 1, 15, 3)},
      {"three days", week, 3, now, 39, DateTime::utc(2024, 1, 13, 3)},
      {"a week reaches further than the list", week, 7, now, 64, first},
      {"no history asked for", week, 0, now, 64, first},
      {"a point exactly at the start is kept", week, 1, DateTime::utc(2024, 1, 16), 24, DateTime::utc(2024, 1, 15)},
      {"one point left: all of them", week, 1, DateTime::utc(2024, 1, 18, 20), 64, first},
      {"none left: all of them", week, 1, DateTime::utc(2024, 2, 1), 64, first},
      {"two points left", week, 1, DateTime::utc(2024, 1, 18, 18), 2, DateTime::utc(2024, 1, 17, 18)},
      {"no points", {}, 1, now, 0, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<KpPoint> shown = kpHistoryWindow(c.points, c.days, c.now);
    // An assertion, because front() below must not run on an empty list when a size was expected.
    ASSERT_EQ(shown.size(), c.size);
    if (c.first) EXPECT_EQ(shown.front().time, *c.first);
    if (!shown.empty()) EXPECT_EQ(shown.back(), c.points.back());
  }
}

TEST(KpBarIndexAt, PicksTheSlotUnderTheTapClampedToTheBars) {
  // 10 bars over a plot of 228 - 28 = 200 px from x = 22: slots 20 px wide.
  const struct {
    double x;
    double width;
    std::size_t count;
    std::optional<std::size_t> index;
  } cases[] = {
      {22, 228, 10, 0},   {41.9, 228, 10, 0}, {42, 228, 10, 1},  {221.9, 228, 10, 9}, {0, 228, 10, 0},
      {-50, 228, 10, 0},  {228, 228, 10, 9},  {500, 228, 10, 9}, {100, 228, 1, 0},    {100, 28, 10, std::nullopt},
      {100, 20, 10, std::nullopt}, {100, 228, 0, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "x " << c.x << " width " << c.width << " bars " << c.count);
    // The slot is (x - 22) / 20 rounded down, so 41.9 gives 0 and 42 gives 1. Zero bars, or a
    // width of 28 or less that leaves no plot, give no index.
    EXPECT_EQ(kpBarIndexAt(c.x, c.width, c.count), c.index);
  }
}

}  // namespace
}  // namespace orvane::weather
