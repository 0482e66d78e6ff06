/*
 * Checks the arithmetic behind the exposure chart: grid spacing, EV range and labels, the row
 * under a pointer position and the place of the now marker. These functions are called with plain
 * numbers. HeightCappedListState is different, as it keeps state between calls: row heights are
 * recorded first, fit then turns them into a height, and buildHeight returns the height to use.
 */
#include "planning/eclipse_planner/core/exposure_guide_chart_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "planning/eclipse_planner/core/height_capped_list_state.h"

namespace orvane::planning {
namespace {

constexpr std::int64_t kHour = 3600000;

TEST(ChartTickMinutes, TheIntervalNearestTenLinesWithTheShorterOnATie) {
  // Four hours give 12 lines at 20 minutes and 8 at 30, equally far from ten, so 20 wins. Eight
  // hours stay at 30 minutes although that makes 16 lines.
  const std::vector<std::pair<double, int>> cases = {
      {3, 20}, {2, 10}, {4, 20}, {5, 30}, {1, 10}, {2.5, 15}, {0, 10}, {8, 30}};
  for (const auto& [hours, minutes] : cases) {
    EXPECT_EQ(chartTickMinutes(0, std::llround(hours * kHour)), minutes) << hours << " h";
  }
}

TEST(FirstGridOffset, TheNextMultipleAfterLocalMidnight) {
  EXPECT_EQ(firstGridOffsetMs(0, 20), 0);
  EXPECT_EQ(firstGridOffsetMs(20 * 60000, 20), 0);
  EXPECT_EQ(firstGridOffsetMs(5 * 60000, 20), 15 * 60000);
  // One millisecond before the 20-minute mark leaves an offset of 1; a time exactly on a mark
  // gives 0, not a full step.
  EXPECT_EQ(firstGridOffsetMs(19 * 60000 + 59999, 20), 1);
}

TEST(ChartEvRange, WidensAFlatSeriesAndPadsBothEnds) {
  const std::vector<double> flat = {12, 12, 12};
  const auto range = chartEvRange(flat);
  ASSERT_TRUE(range);
  // A flat 12 is first widened to 11..13, then padded by 12 % of the span: 0.24 at each end. For
  // 2..12 the padding is 1.2, with NaN entries skipped.
  EXPECT_NEAR(range->lo, 10.76, 1e-12);
  EXPECT_NEAR(range->hi, 13.24, 1e-12);
  const std::vector<double> spread = {NAN, 2, 12, NAN};
  const auto wide = chartEvRange(spread);
  ASSERT_TRUE(wide);
  EXPECT_NEAR(wide->lo, 0.8, 1e-12);
  EXPECT_NEAR(wide->hi, 13.2, 1e-12);
  EXPECT_FALSE(chartEvRange(std::vector<double>{NAN, NAN}));
  EXPECT_FALSE(chartEvRange(std::vector<double>{}));
}

TEST(ChartEvLabel, WholeNumbersWithHalvesAwayFromZero) {
  EXPECT_EQ(chartEvLabel(11), "EV11");
  EXPECT_EQ(chartEvLabel(12.5), "EV13");
  EXPECT_EQ(chartEvLabel(-2.5), "EV-3");
  // Rounding −0.4 must not leave a minus sign on the zero.
  EXPECT_EQ(chartEvLabel(-0.4), "EV0");
  EXPECT_EQ(chartEvLabel(NAN), "EVNaN");
  EXPECT_EQ(chartEvLabel(2e21), "EV2e+21");
}

TEST(RowNearestChartX, ClampsAtBothEndsAndTheEarlierWinsATie) {
  const std::vector<std::int64_t> times = {0, 10 * 60000, 20 * 60000, 40 * 60000};
  // Forty minutes over 400 px make 10 px per minute, so x = 32 + 100 is minute 10.
  constexpr double kWidth = 436;  // a data area of 400 px from x = 32
  EXPECT_EQ(rowNearestChartX(times, 0, kWidth), 0u);
  EXPECT_EQ(rowNearestChartX(times, 500, kWidth), 3u);
  EXPECT_EQ(rowNearestChartX(times, 32 + 100, kWidth), 1u);  // exactly on 10 minutes
  EXPECT_EQ(rowNearestChartX(times, 32 + 50, kWidth), 0u);   // 5 minutes: between 0 and 10, the earlier
  EXPECT_EQ(rowNearestChartX(times, 32 + 300, kWidth), 2u);  // 30 minutes: between 20 and 40, the earlier
  const std::vector<std::int64_t> same = {5000, 5000, 5000};
  // Equal times leave no span to divide by; the first row is returned.
  EXPECT_EQ(rowNearestChartX(same, 300, kWidth), 0u);
}

TEST(NowMarkerLeft, InsideTheRowsOnlyAndInsideTheStripEvenWhenNarrow) {
  EXPECT_FALSE(nowMarkerLeft(1000, 2000, 999, 400));
  EXPECT_FALSE(nowMarkerLeft(1000, 2000, 2001, 400));
  EXPECT_FALSE(nowMarkerLeft(1000, 1000, 1000, 400));
  EXPECT_DOUBLE_EQ(*nowMarkerLeft(1000, 2000, 1000, 400), 18);
  // The track is 400 − 36 = 364 px, so half way is 182 px plus the 18 px start.
  EXPECT_DOUBLE_EQ(*nowMarkerLeft(1000, 2000, 1500, 400), 182 + 18);
  EXPECT_DOUBLE_EQ(*nowMarkerLeft(1000, 2000, 2000, 400), 372);  // 382 clamped to W − 28
  // Narrower than 37 px: a track of 1 px, still within 0..W − 28.
  EXPECT_DOUBLE_EQ(*nowMarkerLeft(1000, 2000, 2000, 30), 2);
  // Here W − 28 is negative, so the marker stays at 0.
  EXPECT_DOUBLE_EQ(*nowMarkerLeft(1000, 2000, 2000, 20), 0);
}

double fitOf(const std::vector<double>& rows, double maximum) {
  HeightCappedListState state;
  for (std::size_t i = 0; i < rows.size(); ++i) state.recordRowHeight(static_cast<int>(i), rows[i]);
  state.fit(maximum);
  return state.buildHeight(maximum);
}

TEST(HeightCappedFit, AsTallAsTheLeadingRowsThatFitWhole) {
  EXPECT_EQ(fitOf({40, 40, 40}, 336), 120);
  EXPECT_EQ(fitOf(std::vector<double>(6, 100), 336), 300);
  // If even the first row is too tall, the list takes the maximum.
  EXPECT_EQ(fitOf({400, 20}, 336), 336);
  EXPECT_EQ(fitOf(std::vector<double>(20, 10), 336), 120);  // only rows 0 to 11 are measured
  EXPECT_EQ(fitOf({336.005}, 336), 336);  // fits within the 0.01 allowance, built at the maximum
}

TEST(HeightCappedFit, OneFitIsScheduledPerFrameAndSmallChangesDoNotRebuild) {
  HeightCappedListState state;
  EXPECT_EQ(state.buildHeight(336), 336);  // the first build stands at the maximum
  EXPECT_TRUE(state.recordRowHeight(0, 40));
  // A fit is already pending, so the caller need not schedule another.
  EXPECT_FALSE(state.recordRowHeight(1, 40));
  EXPECT_FALSE(state.recordRowHeight(12, 40));
  EXPECT_TRUE(state.fitScheduled());
  EXPECT_TRUE(state.fit(336));
  EXPECT_FALSE(state.fitScheduled());
  EXPECT_EQ(*state.fittedHeight(), 80);
  EXPECT_TRUE(state.recordRowHeight(1, 40.005));
  EXPECT_FALSE(state.fit(336));  // moved by 0.005: no rebuild
  EXPECT_TRUE(state.recordRowHeight(2, 40));
  EXPECT_TRUE(state.fit(336));
  // The 40.005 recorded earlier still counts, although its own fit asked for no rebuild: 40 +
  // 40.005 + 40.
  EXPECT_NEAR(*state.fittedHeight(), 120.005, 1e-9);
}

}  // namespace
}  // namespace orvane::planning
