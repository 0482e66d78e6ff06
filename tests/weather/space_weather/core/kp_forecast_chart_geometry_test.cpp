/*
 * Checks the arithmetic that places things on the Kp forecast chart: time to x position, the
 * caption over a span, and the day or every-nth labels under the bars. The expected numbers are
 * worked out by hand from a plot that starts at x = 22 and is 28 px narrower than the canvas.
 * Times are plain milliseconds since the epoch, and each test builds its own input.
 */
#include "weather/space_weather/core/kp_forecast_chart_geometry.h"

#include <gtest/gtest.h>

namespace orvane::weather {
namespace {

constexpr std::int64_t kHour = 3'600'000;
constexpr std::int64_t kStart = 1'767'225'600'000;  // 2026-01-01 00:00 UTC

TEST(KpForecastChartGeometry, ASingleEntryMapsEveryInstantToItsBarCentre) {
  // One entry gets the whole plot as its bar, 228 - 28 = 200 px, so its centre is 22 + 100 = 122.
  // There is no time span to divide by, hence the same x for any instant.
  const KpForecastChartGeometry geometry({kStart}, 228);
  EXPECT_DOUBLE_EQ(geometry.plotWidth(), 200);
  EXPECT_DOUBLE_EQ(geometry.barWidth(), 200);
  EXPECT_EQ(geometry.slotMarginMs(), 3 * kHour) << "3 hours for fewer than two entries";
  for (const std::int64_t t : {kStart - 10 * kHour, kStart, kStart + 10 * kHour}) {
    EXPECT_DOUBLE_EQ(geometry.xOf(t), 22 + 100);
  }
  // The margin is inclusive on both sides: exactly three hours away is inside, one millisecond
  // more is outside.
  EXPECT_TRUE(geometry.contains(kStart + 3 * kHour));
  EXPECT_FALSE(geometry.contains(kStart + 3 * kHour + 1));
  EXPECT_TRUE(geometry.contains(kStart - 3 * kHour));
  EXPECT_FALSE(geometry.contains(kStart - 3 * kHour - 1));
}

TEST(KpForecastChartGeometry, EntriesThreeHoursApartSpanThePlotLessOneBar) {
  // Eight entries on a 248 px canvas: P = 220, B = 27.5.
  std::vector<std::int64_t> times;
  // Eight entries span 21 hours, not 24, because the last one starts at hour 21.
  for (int i = 0; i < 8; ++i) times.push_back(kStart + i * 3 * kHour);
  const KpForecastChartGeometry geometry(times, 248);
  const double p = 220;
  const double b = 27.5;
  EXPECT_DOUBLE_EQ(geometry.barWidth(), b);
  EXPECT_EQ(geometry.slotMarginMs(), 3 * kHour);
  // The time axis runs from the centre of the first bar to the centre of the last, so both end
  // bars fit wholly inside the plot.
  EXPECT_DOUBLE_EQ(geometry.xOf(times.front()), 22 + b / 2);
  EXPECT_DOUBLE_EQ(geometry.xOf(times.back()), 22 + p - b / 2);
  // 21 * kHour / 2 is 10.5 hours, half the span, so x is 22 + 13.75 + 0.5 * 192.5 = 132, the
  // middle of the plot.
  EXPECT_DOUBLE_EQ(geometry.xOf(kStart + 21 * kHour / 2), 22 + b / 2 + 0.5 * (p - b));
  // Two hours after the last entry is still inside and clamps to the right end;
  // four hours after it is outside.
  EXPECT_TRUE(geometry.contains(times.back() + 2 * kHour));
  EXPECT_DOUBLE_EQ(geometry.xOf(times.back() + 2 * kHour), 22 + p - b / 2);
  EXPECT_FALSE(geometry.contains(times.back() + 4 * kHour));
  EXPECT_TRUE(geometry.contains(times.front() - 2 * kHour));
  EXPECT_DOUBLE_EQ(geometry.xOf(times.front() - 2 * kHour), 22 + b / 2);
  EXPECT_FALSE(geometry.contains(times.front() - 4 * kHour));
}

TEST(KpForecastChartGeometry, ASpanUnderASecondMapsToTheFirstBar) {
  // Two entries make bars of 100 px, with centres at 72 and 172. At 999 ms the span counts as none
  // and the last entry falls on the first centre; at 1000 ms it reaches the second.
  const KpForecastChartGeometry geometry({kStart, kStart + 999}, 228);
  EXPECT_DOUBLE_EQ(geometry.xOf(kStart + 999), 22 + 50);
  const KpForecastChartGeometry second({kStart, kStart + 1000}, 228);
  EXPECT_DOUBLE_EQ(second.xOf(kStart + 1000), 22 + 50 + 100);
}

TEST(KpForecastCaption, IsCentredAndKeptInsideOrLeftOut) {
  EXPECT_EQ(kpForecastCaptionLeft(100, 130, 40), std::nullopt) << "wider than the span";
  EXPECT_EQ(kpForecastCaptionLeft(100, 115.9, 4), std::nullopt) << "span under 16 px";
  // Stops the test before the optional is dereferenced below. A span of exactly 16 px is just wide
  // enough.
  ASSERT_TRUE(kpForecastCaptionLeft(100, 116, 4));
  // The left edge is the span's start plus half the spare room: 100 + (16 - 4) / 2 = 106.
  EXPECT_DOUBLE_EQ(*kpForecastCaptionLeft(100, 116, 4), 106);
  EXPECT_DOUBLE_EQ(*kpForecastCaptionLeft(100, 200, 40), 130);
  EXPECT_DOUBLE_EQ(*kpForecastCaptionLeft(100, 140, 40), 100) << "as wide as the span";
}

}  // namespace
}  // namespace orvane::weather

namespace orvane::weather {
namespace {

TEST(KpChartLabels, OneLabelPerDayAtTheDaysFirstBar) {
  // 24 three-hour points over three days.
  std::vector<int> days;
  // Integer division puts eight points on each of the days 16, 17 and 18, so a new day begins at
  // indexes 0, 8 and 16.
  for (int j = 0; j < 24; ++j) days.push_back(16 + j / 8);
  const std::vector<double> widths(24, 30);
  // A label is centred under its bar. For index 8 the centre is 22 + 8 * 10 + 5 = 107, and half
  // the width of 30 taken off gives 92.
  const std::vector<KpChartLabel> labels = kpChartLabels(days, widths, 10, false);
  const std::vector<KpChartLabel> expected = {{0, 22 + 5 - 15}, {8, 22 + 85 - 15}, {16, 22 + 165 - 15}};
  EXPECT_EQ(labels, expected);
}

TEST(KpChartLabels, ALabelNeedsSixPixelsAfterTheLastDrawnOne) {
  const std::vector<int> days = {1, 2, 3, 4};
  // Slots 20 wide: labels 14 wide are 6 apart and drawn; 15 wide are 5 apart.
  EXPECT_EQ(kpChartLabels(days, std::vector<double>(4, 14), 20, false).size(), 4u);
  // Labels 0 and 1 would be only 20 - 15 = 5 px apart, so label 1 is dropped. Label 2 is measured
  // against label 0, the last one drawn, and has 25 px of room.
  const std::vector<KpChartLabel> skipped = kpChartLabels(days, std::vector<double>(4, 15), 20, false);
  ASSERT_EQ(skipped.size(), 2u);
  EXPECT_EQ(skipped[0].index, 0u);
  EXPECT_EQ(skipped[1].index, 2u) << "day 2 skipped for room still counts, day 3 comes next";
  // A skipped day's later points are no candidates: day 2 has two points here.
  const std::vector<KpChartLabel> sameDay = kpChartLabels({1, 2, 2, 3}, std::vector<double>(4, 15), 20, false);
  ASSERT_EQ(sameDay.size(), 2u);
  EXPECT_EQ(sameDay[1].index, 3u);
}

TEST(KpChartLabels, EveryNthLabelsTakeEveryMthPointFromTheFirst) {
  const struct {
    std::size_t points;
    std::vector<std::size_t> indices;
  } cases[] = {
      {27, {0, 3, 6, 9, 12, 15, 18, 21, 24}},
      {9, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
      {10, {0, 2, 4, 6, 8}},
      {1, {0}},
  };
  for (const auto& c : cases) {
    // With one day for every point the per-day rule would give a single label, so further labels
    // can only come from the every-nth mode switched on by the last argument.
    const std::vector<int> sameDay(c.points, 1);
    std::vector<std::size_t> indices;
    for (const KpChartLabel& label : kpChartLabels(sameDay, std::vector<double>(c.points, 1), 20, true)) {
      indices.push_back(label.index);
    }
    // The step is the point count over nine, rounded up: 27 points give 3, 9 give 1 and 10 already
    // give 2, so these cases show at most nine labels.
    EXPECT_EQ(indices, c.indices) << c.points;
  }
  // At most every 99th: 2000 points label 0, 99, 198, ...
  const std::vector<KpChartLabel> many = kpChartLabels(std::vector<int>(2000, 1), std::vector<double>(2000, 1), 1, true);
  // 2000 points over nine would be a step of 223, so the cap of 99 decides here. The size is
  // asserted first because the second label is read next.
  ASSERT_GE(many.size(), 2u);
  EXPECT_EQ(many[1].index, 99u);
}

}  // namespace
}  // namespace orvane::weather
