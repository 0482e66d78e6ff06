/*
 * Checks the tide chart calculations at their limits: regime bands, height interpolation, the
 * shown window, touch positions, readout values and the mapping to pixels. The readout, window and
 * interpolation tests feed short hourly series through the functions, so an expected value can be
 * worked out by hand from two neighbouring points. Many cases come in pairs, one on a limit and
 * one just past it, which fixes whether the limit itself is included. Where a result is optional,
 * an empty one means that there is nothing to show, and the tests read the value only where the
 * input must give one.
 */
#include <gtest/gtest.h>

#include "support/scoped_time_zone.h"
#include "weather/tides/core/tide_chart_readout.h"
#include "weather/tides/core/tide_chart_scale.h"
#include "weather/tides/core/tide_chart_window.h"
#include "weather/tides/core/tide_search_engine.h"
#include "weather/tides/core/tide_regime.h"

namespace orvane::weather {
namespace {

using base::DateTime;
using base::Duration;

// Year and month are fixed, so a case states only the day and the clock time. Day 9 lies before
// the hourly series and days 11 and 12 after it.
DateTime utc(int day, int hour, int minute = 0, int second = 0) { return DateTime::utc(2025, 6, day, hour, minute, second); }

// Hourly heights from 2025-06-10 00:00 UTC.
std::vector<TidePoint> hourly(std::vector<double> heights, int firstHour = 0) {
  std::vector<TidePoint> series;
  // Height i stands at firstHour + i hours, so the last point is at size - 1 hours: three heights
  // cover 00:00 to 02:00, not 03:00.
  for (std::size_t i = 0; i < heights.size(); ++i) {
    series.push_back({utc(10, firstHour).add(Duration::hours(static_cast<std::int64_t>(i))), heights[i]});
  }
  return series;
}

// The limits 20, 40, 60 and 80 all belong to the middle band. The bands mirror each other around
// 50 percent, so 19.9 and 80.1 are both spring while 40.1 and 59.9 are both neap.
TEST(TideRegime, IlluminationBandsOnBothSidesOfEachLimit) {
  struct Case {
    double percent;
    TideRegime regime;
  };
  const Case cases[] = {{0, TideRegime::spring},    {19.9, TideRegime::spring}, {20, TideRegime::between},
                        {40, TideRegime::between},  {40.1, TideRegime::neap},   {50, TideRegime::neap},
                        {59.9, TideRegime::neap},   {60, TideRegime::between},  {80, TideRegime::between},
                        {80.1, TideRegime::spring}, {100, TideRegime::spring}};
  for (const Case& c : cases) EXPECT_EQ(classifyTideRegime(c.percent), c.regime) << c.percent;
}

TEST(TideHeightAt, InterpolatesAndHoldsTheEnds) {
  const std::vector<TidePoint> series = hourly({1.0, 2.0, 0.0});
  // With no points there is no height at all, unlike a time outside a filled series, which gets
  // the height of the nearest end.
  EXPECT_FALSE(tideHeightAt({}, utc(10, 0)).has_value());
  EXPECT_DOUBLE_EQ(*tideHeightAt(series, utc(9, 12)), 1.0);
  EXPECT_DOUBLE_EQ(*tideHeightAt(series, utc(10, 0, 30)), 1.5);
  // 01:45 is three quarters of the way from 2.0 down to 0.0, so the height is 2.0 - 0.75 × 2.0 =
  // 0.5.
  EXPECT_DOUBLE_EQ(*tideHeightAt(series, utc(10, 1, 45)), 0.5);
  EXPECT_DOUBLE_EQ(*tideHeightAt(series, utc(11, 0)), 0.0);
  // Two points at one time: the later height.
  const std::vector<TidePoint> doubled{{utc(10, 0), 1.0}, {utc(10, 1), 2.0}, {utc(10, 1), 3.0}, {utc(10, 2), 3.0}};
  // At the shared time 01:00 the point listed first gives the value, 2.0. The 3.0 listed after it
  // is not used for that instant.
  EXPECT_DOUBLE_EQ(*tideHeightAt(doubled, utc(10, 1)), 2.0);
}

TEST(TideChartWindow, StartsAtLocalMidnightAndIsCutToTheSeries) {
  // The zone has to be in place before shownWindow is called, since the local midnight depends on
  // it, and the object must live until the end of the test.
  testing::ScopedTimeZone zone("Europe/Berlin");  // UTC+2 in June
  // 01:30 UTC on the 10th is 03:30 local: the window starts at 22:00 UTC on the 9th.
  const TideChartWindow window = shownWindow(utc(10, 1, 30), Duration::days(1));
  // Compared as epoch milliseconds, so only the instant counts and not the zone the DateTime
  // carries.
  EXPECT_EQ(window.start.millisecondsSinceEpoch(), utc(9, 22).millisecondsSinceEpoch());
  EXPECT_EQ(window.end.millisecondsSinceEpoch(), utc(10, 22).millisecondsSinceEpoch());

  // A series from 00:00 to 05:00 UTC cuts both ends.
  const TideChartWindow cut = clampWindowToSeries(window, hourly({1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(cut.start, utc(10, 0));
  EXPECT_EQ(cut.end, utc(10, 5));
  // An empty series leaves the window.
  EXPECT_EQ(clampWindowToSeries(window, {}), window);
  // A series ending before the window starts: the window becomes one hour long.
  const TideChartWindow late = clampWindowToSeries(shownWindow(utc(12, 12), Duration::days(1)), hourly({1, 2}));
  // This window opens at 22:00 UTC on the 11th while the series stops at 01:00 on the 10th, so
  // plain clipping would put the end before the start. Only the length is checked here, not where
  // the hour lies.
  EXPECT_EQ(late.end.millisecondsSinceEpoch() - late.start.millisecondsSinceEpoch(), 3'600'000);
}

TEST(TideChartWindow, CoverageNeedsTwoPointsAndIncludesBothEnds) {
  const std::vector<TidePoint> series = hourly({1, 2, 3});
  // A single point covers nothing, not even its own time.
  EXPECT_FALSE(seriesCoversTime(hourly({1}), utc(10, 0)));
  EXPECT_TRUE(seriesCoversTime(series, utc(10, 0)));
  EXPECT_TRUE(seriesCoversTime(series, utc(10, 2)));
  // One second past the last point is already outside. There is no tolerance at either end.
  EXPECT_FALSE(seriesCoversTime(series, utc(10, 2, 0, 1)));
  EXPECT_FALSE(seriesCoversTime(series, utc(9, 23, 59, 59)));

  const TideChartWindow window{utc(10, 0), utc(10, 6)};
  EXPECT_TRUE(isInShownWindow(window, utc(10, 0)));
  EXPECT_TRUE(isInShownWindow(window, utc(10, 6)));
  EXPECT_FALSE(isInShownWindow(window, utc(10, 6, 0, 1)));
}

TEST(TideChartWindow, TouchLeftOfThePlotGivesTheStartAndRightOfItTheEnd) {
  const TideChartWindow window{utc(10, 0), utc(10, 10)};
  // Plot from x 30 to 130 on a 138-px chart.
  EXPECT_EQ(*chartTouchTime(window, 0, 138), window.start);
  EXPECT_EQ(*chartTouchTime(window, 30, 138), window.start);
  // The plot is 100 px wide and x 80 is 50 px into it, so the touch falls halfway through the ten
  // hours, at 05:00.
  EXPECT_EQ(*chartTouchTime(window, 80, 138), utc(10, 5));
  EXPECT_EQ(*chartTouchTime(window, 130, 138), window.end);
  EXPECT_EQ(*chartTouchTime(window, 500, 138), window.end);
  // The side margins take 30 + 8 = 38 px. At that width the plot has no width left and there is no
  // time to give, while at 39 px one pixel is enough.
  EXPECT_FALSE(chartTouchTime(window, 10, 38).has_value());
  EXPECT_FALSE(chartTouchTime(window, 10, 20).has_value());
  EXPECT_TRUE(chartTouchTime(window, 10, 39).has_value());
}

// An observation replaces the series height only if the planned time is less than 30 minutes from
// now, in either direction, and the observation is less than 60 minutes old. Both limits are
// exclusive, and each false case breaks just one of them.
TEST(TideChartReadout, ObservationIsShownOnlyNearNowAndWhileFresh) {
  TideDataSet data;
  data.series = hourly({1.0, 1.2, 1.4, 1.6, 1.8});
  // Higher than every height in the series, so the shown value tells which source it came from.
  data.observedHeight = 2.5;
  const DateTime now = utc(10, 1);
  struct Case {
    Duration planningOffset;
    Duration observationAge;
    bool observed;
  };
  const Case cases[] = {
      {Duration::minutes(29) + Duration::seconds(59), Duration::minutes(59), true},
      {-(Duration::minutes(29) + Duration::seconds(59)), Duration::minutes(59) + Duration::seconds(59), true},
      {Duration::minutes(30), Duration::minutes(59), false},
      {Duration::seconds(0), Duration::minutes(60), false},
  };
  for (const Case& c : cases) {
    // The age counts back from now and not from the planned time, so moving the planned time does
    // not make an observation older.
    data.observedAt = now.subtract(c.observationAge);
    const TideHeightReadout readout = stationHeightReadout(data, now.add(c.planningOffset), now);
    EXPECT_EQ(readout.observedFresh, c.observed) << c.planningOffset.inSeconds();
    if (c.observed) {
      EXPECT_DOUBLE_EQ(*readout.shownValue, 2.5);
    } else {
      EXPECT_NE(*readout.shownValue, 2.5);
      // The series climbs throughout, so the trend is rising here.
      EXPECT_TRUE(readout.rising);
    }
  }
}

TEST(TideChartReadout, OutsideTheSeriesThereIsNoValueAndNoRise) {
  TideDataSet data;
  data.series = hourly({1.0, 2.0});
  const DateTime later = utc(12, 0);
  TideHeightReadout readout = stationHeightReadout(data, later, later);
  EXPECT_FALSE(readout.shownValue.has_value());
  EXPECT_FALSE(readout.rising);
  EXPECT_FALSE(readout.covered);
  // A fresh observation near now is still shown over an old series.
  data.observedHeight = 0.7;
  data.observedAt = later.subtract(Duration::minutes(5));
  readout = stationHeightReadout(data, later, later);
  EXPECT_TRUE(readout.observedFresh);
  EXPECT_DOUBLE_EQ(*readout.shownValue, 0.7);
  // Coverage speaks of the series alone. It stays false even though the observation supplies a
  // value to show.
  EXPECT_FALSE(readout.covered);
}

// The trend compares the height at the given time with the height 30 minutes later. Falling from
// 2.0 to 1.5 and staying at 1.0 both give false, so false means "not rising" rather than
// "falling".
TEST(TideChartReadout, FallingWhenTheHeightHalfAnHourOnIsNotHigher) {
  const std::vector<TidePoint> sea = hourly({2.0, 1.0, 1.0});
  EXPECT_FALSE(modelHeightReadout(sea, utc(10, 0)).rising);
  EXPECT_FALSE(modelHeightReadout(sea, utc(10, 1)).rising);  // flat
  EXPECT_TRUE(modelHeightReadout(hourly({1.0, 2.0}), utc(10, 0)).rising);
  // 30 minutes beyond the last point the height is held, so no rise.
  EXPECT_FALSE(modelHeightReadout(hourly({1.0, 2.0}), utc(10, 1)).rising);
}

TEST(TideChartReadout, ModelValuesAreReadOnlyWhileTheSeaLevelCovers) {
  const std::vector<TidePoint> sea = hourly({0, 0, 0});
  const std::vector<TidePoint> waves = hourly({1, 2, 3, 4, 5});
  EXPECT_DOUBLE_EQ(*coveredValueAt(sea, waves, utc(10, 1, 30)), 2.5);
  // The waves have a value of 4 at 03:00, but the sea level ends at 02:00 and decides whether
  // anything is read.
  EXPECT_FALSE(coveredValueAt(sea, waves, utc(10, 3)).has_value());
}

TEST(TideChartReadout, NextExtremeIsStrictlyAfterInListOrder) {
  const std::vector<TideExtreme> extremes{{utc(10, 2), 1.8, true}, {utc(10, 8), 0.2, false}};
  EXPECT_EQ(nextExtremeAfter(extremes, utc(10, 1))->time, utc(10, 2));
  // An extreme exactly at the given time is passed over, so at 02:00 the answer is already the one
  // at 08:00.
  EXPECT_EQ(nextExtremeAfter(extremes, utc(10, 2))->time, utc(10, 8));
  EXPECT_FALSE(nextExtremeAfter(extremes, utc(10, 8)).has_value());
}

TEST(TideChartReadout, DatumLinesMslThenMhhwEachWhenKnown) {
  EXPECT_TRUE(chartDatumLines(std::nullopt).empty());
  // The lines do not follow the field order: the second value becomes the first line. The third
  // value, 1.9, gives no line.
  EXPECT_EQ(chartDatumLines(NoaaStationDatums{2.1, 1.0, 1.9}),
            (std::vector<TideDatumLine>{{"MSL", 1.0}, {"MHHW", 2.1}}));
  EXPECT_EQ(chartDatumLines(NoaaStationDatums{2.1, std::nullopt, std::nullopt}),
            (std::vector<TideDatumLine>{{"MHHW", 2.1}}));
}

// The values are compass directions, where averaging 350 and 10 would give 180, the opposite way.
// At 01:00 both samples are an hour off and the earlier wins; one second later the second is
// nearer.
TEST(TideChartReadout, NearestSampleTakesTheEarlierOnATieAndNeverAverages) {
  const std::vector<TidePoint> directions{{utc(10, 0), 350}, {utc(10, 2), 10}};
  EXPECT_DOUBLE_EQ(*nearestSampleValue(directions, utc(10, 1)), 350);
  EXPECT_DOUBLE_EQ(*nearestSampleValue(directions, utc(10, 1, 0, 1)), 10);
  EXPECT_FALSE(nearestSampleValue({}, utc(10, 1)).has_value());
}

TEST(TideChartReadout, TimeUntilSplitsWholeHoursAndMinutes) {
  struct Case {
    Duration wait;
    std::int64_t hours;
    std::int64_t minutes;
  };
  // Leftover seconds are dropped, not rounded: 2 h 5 min 59 s stays at 5 minutes. Sixty minutes
  // carry over into an hour.
  const Case cases[] = {{Duration::minutes(59), 0, 59},
                        {Duration::minutes(60), 1, 0},
                        {Duration::hours(2) + Duration::minutes(5) + Duration::seconds(59), 2, 5}};
  for (const Case& c : cases) {
    const TimeUntilParts parts = splitTimeUntil(c.wait);
    EXPECT_EQ(parts.hours, c.hours);
    EXPECT_EQ(parts.minutes, c.minutes);
  }
}

}  // namespace
}  // namespace orvane::weather

namespace orvane::weather {
namespace {

TEST(TideChartScale, TheHeightRangeHoldsZeroAndIsPaddedOnBothSides) {
  const base::DateTime start = base::DateTime::utc(2025, 6, 10);
  const std::vector<TidePoint> series{{start, 1.0}, {start.add(base::Duration::hours(2)), 3.0}};
  const TideChartScale scale(238, 126, {start, start.add(base::Duration::hours(2))}, series);
  // lo = min(1, 0) = 0, hi = 3, pad = 3 × 0.12 + 0.05.
  EXPECT_NEAR(scale.low(), -0.41, 1e-12);
  EXPECT_NEAR(scale.high(), 3.41, 1e-12);
  // Plot from x 30 to 230 and y 8 to 108.
  EXPECT_DOUBLE_EQ(scale.y(scale.high()), 8);
  // Pixel y grows downwards, so the highest height has the smallest y.
  EXPECT_DOUBLE_EQ(scale.y(scale.low()), 108);
  EXPECT_DOUBLE_EQ(scale.x(start), 30);
  EXPECT_DOUBLE_EQ(scale.x(start.add(base::Duration::hours(1))), 130);
  // Times outside the window sit on its edges.
  EXPECT_DOUBLE_EQ(scale.x(start.add(base::Duration::hours(5))), 230);
  EXPECT_DOUBLE_EQ(scale.x(start.subtract(base::Duration::hours(5))), 30);

  // All below zero: the range reaches up to 0.
  const TideChartScale below(238, 126, {start, start.add(base::Duration::hours(2))},
                             {{start, -2.0}, {start.add(base::Duration::hours(2)), -1.0}});
  // Here lo is -2 and hi is lifted from -1 to 0, so the pad is 2 × 0.12 + 0.05 = 0.29 above zero.
  EXPECT_NEAR(below.high(), 0.29, 1e-12);
  // A flat zero series runs from -0.05 to 0.05 with its curve on the zero
  // line in the middle of the plot.
  const TideChartScale flat(238, 126, {start, start.add(base::Duration::hours(2))},
                            {{start, 0.0}, {start.add(base::Duration::hours(2)), 0.0}});
  // The span is zero, so only the constant 0.05 of the pad remains. It keeps the range from
  // collapsing and the division by it from failing.
  EXPECT_NEAR(flat.low(), -0.05, 1e-12);
  EXPECT_NEAR(flat.high(), 0.05, 1e-12);
  EXPECT_NEAR(flat.y(0), 58, 1e-9);
  // All above zero: the zero line lies inside the plot, below the curve.
  EXPECT_GT(scale.y(0), scale.top());
  EXPECT_LT(scale.y(0), scale.bottom());
  // With the range -0.41 to 3.41, height 0 lies near y 97.3 and height 1.0 near y 71.1.
  EXPECT_GT(scale.y(0), scale.y(1.0));
  // A flat zero series still has a range to draw on; a canvas under 38 px wide has no plot.
  EXPECT_FALSE(TideChartScale(238, 126, {start, start}, {{start, 0.0}}).empty());
  // The window has no length in either check, so that alone does not make a scale empty. The width
  // does: 38 - 30 - 8 leaves 0.
  EXPECT_TRUE(TideChartScale(38, 126, {start, start}, series).empty());
}

}  // namespace
}  // namespace orvane::weather
