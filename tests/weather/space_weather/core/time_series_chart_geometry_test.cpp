/*
 * Checks the arithmetic behind a time-series chart without drawing anything. The tests follow the
 * order in which a chart needs it: a value scale with its grid lines and labels, the time axis
 * with its gaps and ticks, the sample nearest to a cursor, and the visible window with the way
 * back from a pointer position to a time. Most inputs are offsets from one fixed instant, so
 * results do not depend on the clock. Tests that involve local time set their own zone first.
 */
#include "weather/space_weather/core/time_series_chart_geometry.h"

#include <gtest/gtest.h>

#include "support/scoped_time_zone.h"

namespace orvane::weather {
namespace {

using base::DateTime;
using base::Duration;

// A whole second, which the rounding check at the end relies on when it adds 700 microseconds.
const DateTime kT0 = DateTime::utc(2026, 3, 10, 12);

DateTime at(Duration offset) { return (kT0 + offset).toUtc(); }

// Places the values one step apart, starting at kT0. A step of zero puts them all at the same
// instant, which the gap test uses.
std::vector<TimedValue> values(const std::vector<double>& vs, Duration step = Duration::minutes(1)) {
  std::vector<TimedValue> out;
  for (std::size_t i = 0; i < vs.size(); ++i) out.push_back({at(Duration::milliseconds(step.inMilliseconds() * static_cast<std::int64_t>(i))), vs[i]});
  return out;
}

// The raw step is a quarter of the range, rounded to 1, 2, 5 or 10 times a power of ten, and the
// bounds then move outwards to multiples of it. For -7.3 to 4.1 the raw step is 11.4 / 4 = 2.85,
// the step 2 and the bounds -8 and 6.
TEST(ChartValueScale, NiceStepsAndBounds) {
  struct Case {
    std::vector<double> main, dashed;
    bool includeZero;
    double bottom, top, step;
  };
  const double nan = std::nan("");
  const Case cases[] = {
      {{nan, nan}, {}, false, 0, 1, 1},              // nothing finite
      {{}, {}, true, 0, 1, 1},
      {{5, 5}, {}, false, 4, 6, 0.5},                 // flat: widened by 1 each side, raw 0.5 -> 5 x 0.1
      {{300, 700}, {}, false, 300, 700, 100},         // raw 100: n 1 -> 1 x 100
      {{300, 700}, {}, true, 0, 800, 200},            // 0 to 700, raw 175: n 1.75 -> 2 x 100
      {{-7.3, 4.1}, {}, true, -8, 6, 2},              // raw 2.85 -> 2
      {{-7.3, 4.1}, {12.4}, false, -10, 15, 5},       // the dashed series widens: raw 4.925 -> 5
      {{0, 1.4}, {}, false, 0, 1.5, 0.5},             // raw 0.35: n 3.5 -> 5 x 0.1
      {{0, 28}, {}, false, 0, 30, 10},                // raw 7: n 7 -> 10
      {{0, 27.9}, {}, false, 0, 30, 5},               // raw 6.975: n < 7 -> 5
  };
  for (const Case& c : cases) {
    const ChartValueScale scale = chartValueScale(values(c.main), values(c.dashed), c.includeZero);
    EXPECT_NEAR(scale.bottom, c.bottom, 1e-9) << c.main.size() << " " << c.bottom;
    EXPECT_NEAR(scale.top, c.top, 1e-9) << c.top;
    EXPECT_NEAR(scale.step, c.step, 1e-12) << c.step;
  }
}

TEST(ChartValueScale, GridLinesAndPositions) {
  const ChartValueScale scale{-0.3, 0.3, 0.1};
  const std::vector<double> lines = scale.gridValues();
  ASSERT_EQ(lines.size(), 7u) << "up to top + 1e-6 despite rounding";
  // The comparison is exact on purpose: adding 0.1 to -0.3 three times in doubles leaves a tiny
  // remainder instead of 0.
  EXPECT_EQ(lines[3], 0.0) << "the zero line is exactly 0";
  // The last two arguments are the top edge and the height. Pixels grow downwards, so the highest
  // value is at 16 and the lowest at 16 + 100.
  EXPECT_DOUBLE_EQ(scale.yOf(0.3, 16, 100), 16);
  EXPECT_DOUBLE_EQ(scale.yOf(-0.3, 16, 100), 116);
  EXPECT_DOUBLE_EQ(scale.yOf(0, 16, 100), 66);
}

// Values from 10000 up are shortened with k and from a million with M, to at most three
// significant digits and without trailing zeros: 123456 becomes 123k and 1500000 becomes 1.5M.
TEST(ChartValueScale, GridLabelsStayShortEnoughForTheMargin) {
  const struct {
    double value;
    int decimals;
    const char* text;
  } cases[] = {
      {-8, 0, "-8"},          {2.5, 1, "2.5"},       {9999, 0, "9999"},       {10000, 0, "10k"},
      {650000, 0, "650k"},    {15500, 0, "15.5k"},   {1550000, 0, "1.55M"},   {1500000, 0, "1.5M"},
      {-20000, 0, "-20k"},    {2000000, 0, "2M"},    {123456, 0, "123k"},     {0, 1, "0.0"},
  };
  for (const auto& c : cases) EXPECT_EQ(chartGridLabel(c.value, c.decimals), c.text) << c.value;
}

TEST(ChartTimeAxis, XOfClampsAndSpansBelowAMillisecond) {
  const DateTime start = kT0, end = at(Duration::hours(10));
  // Half of the ten hours is half of the 200-pixel width, added to the left edge at 34.
  EXPECT_DOUBLE_EQ(chartXOf(at(Duration::hours(5)), start, end, 34, 200), 134);
  EXPECT_DOUBLE_EQ(chartXOf(at(Duration::hours(-1)), start, end, 34, 200), 34);
  EXPECT_DOUBLE_EQ(chartXOf(at(Duration::hours(11)), start, end, 34, 200), 234);
  // Start and end are equal, so there is no span to divide by and the left edge is returned.
  EXPECT_DOUBLE_EQ(chartXOf(end, start, start, 34, 200), 34);
}

// The limit is four times the median step, but at least 8 minutes. Two samples give only one step,
// too few for a limit.
TEST(ChartTimeAxis, GapLimit) {
  EXPECT_FALSE(chartGapLimitMs(values({1, 2})).has_value());
  EXPECT_EQ(chartGapLimitMs(values({1, 2, 3, 4})), 8 * 60'000) << "4 x 1 minute is below the 8-minute floor";
  EXPECT_EQ(chartGapLimitMs(values({1, 2, 3, 4}, Duration::minutes(5))), 20 * 60'000);
  // The median keeps one outage from raising the limit. The mean step here is 82.5 minutes, and
  // four times that, 330, would hide the 300-minute gap itself.
  std::vector<TimedValue> uneven = values({1, 2, 3, 4, 5}, Duration::minutes(10));
  uneven[4].time = uneven[3].time + Duration::hours(5);  // steps 10, 10, 10, 300 min: median 10
  EXPECT_EQ(chartGapLimitMs(uneven), 40 * 60'000);
  std::vector<TimedValue> repeated = values({1, 2, 3}, Duration::minutes(0));
  EXPECT_EQ(chartGapLimitMs(repeated), 8 * 60'000) << "no positive step";
}

// The span is cut to whole hours first: up to 12 gives a step of 3, up to 30 gives 6 and up to 48
// gives 12. Beyond that there is no hour step, and chartTicks uses local midnights.
TEST(ChartTimeAxis, TickStepsByWholeHours) {
  struct Case {
    Duration span;
    std::optional<int> step;
  };
  const Case cases[] = {{Duration::hours(2), 3},  {Duration::hours(12), 3},
                        {Duration::minutes(779), 3} /* 12 whole hours */, {Duration::hours(13), 6},
                        {Duration::hours(24), 6}, {Duration::hours(30), 6},
                        {Duration::hours(31), 12}, {Duration::hours(48), 12},
                        {Duration::minutes(48 * 60 + 59), 12}, {Duration::hours(49), std::nullopt},
                        {Duration::hours(72), std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(chartTickStepHours(kT0, kT0 + c.span), c.step) << c.span.inMinutes();
}

TEST(ChartTimeAxis, FirstHourTickFallsOnUtcMultiplesWhateverTheZone) {
  const testing::ScopedTimeZone zone("Asia/Kathmandu");  // UTC+5:45
  struct Case {
    DateTime start;
    int step;
    DateTime tick;
  };
  // The start loses its minutes and then moves up to the next multiple of the step, unless it is
  // on one already. From 12:59 this gives 12:00, which lies before the start, so a caller has to
  // drop ticks outside the window.
  const Case cases[] = {
      {DateTime::utc(2026, 3, 10, 13, 20), 3, DateTime::utc(2026, 3, 10, 15)},
      {DateTime::utc(2026, 3, 10, 12, 59), 6, DateTime::utc(2026, 3, 10, 12)},  // minutes dropped
      {DateTime::utc(2026, 3, 10, 19), 6, DateTime::utc(2026, 3, 11, 0)},
      {DateTime::utc(2026, 3, 10, 13).toLocal(), 12, DateTime::utc(2026, 3, 11, 0)},
  };
  for (const Case& c : cases) EXPECT_EQ(firstHourTick(c.start, c.step).millisecondsSinceEpoch(), c.tick.millisecondsSinceEpoch());

  // The multiples of 6 at both ends, 12:00 on either day, are left out, leaving 18:00, 00:00 and
  // 06:00.
  const std::vector<DateTime> ticks = chartTicks(DateTime::utc(2026, 3, 10, 12), DateTime::utc(2026, 3, 11, 12));
  ASSERT_EQ(ticks.size(), 3u) << "6-hourly, strictly inside";
  EXPECT_EQ(ticks.front(), DateTime::utc(2026, 3, 10, 18));
  EXPECT_EQ(ticks.back(), DateTime::utc(2026, 3, 11, 6));
}

// 8 March has only 23 hours in this zone. Stepping by a fixed 24 hours from its midnight would
// give 01:00 on the 9th, so each midnight must come from the calendar.
TEST(ChartTimeAxis, LongSpansTickAtLocalMidnights) {
  const testing::ScopedTimeZone zone("America/New_York");
  const DateTime start = DateTime::utc(2026, 3, 7, 12);  // the clocks go forward on 8 March
  const std::vector<DateTime> ticks = chartTicks(start, start + Duration::hours(72));
  ASSERT_EQ(ticks.size(), 3u);
  for (const DateTime& tick : ticks) {
    const DateTime local = tick.toLocal();
    EXPECT_EQ(local.hour(), 0);
    EXPECT_EQ(local.minute(), 0);
  }
  EXPECT_EQ(ticks[0].toLocal().day(), 8);
  EXPECT_EQ(ticks[2].toLocal().day(), 10);
}

TEST(ChartSamples, NearestAndNearerReadout) {
  std::vector<TimedValue> samples = values({1, 2, 3, 4}, Duration::minutes(10));
  // The extra sample goes in front of the old one, so index 2 holds 9 and index 3 holds 3.
  samples.insert(samples.begin() + 2, {samples[2].time, 9});  // two samples at +20 min
  struct Case {
    Duration cursor;
    std::size_t index;
  };
  // A tie goes to the earlier sample, and among equal times to the first: +25 is as far from +20
  // as from +30 and gives index 2. Cursors beyond either end take the end sample.
  const Case cases[] = {{Duration::minutes(-5), 0}, {Duration::minutes(4), 0},  {Duration::minutes(5), 0},
                        {Duration::minutes(6), 1},  {Duration::minutes(15), 1}, {Duration::minutes(16), 2},
                        {Duration::minutes(20), 2}, {Duration::minutes(25), 2}, {Duration::minutes(99), 4}};
  for (const Case& c : cases) EXPECT_EQ(nearestSampleIndex(samples, at(c.cursor)), c.index) << c.cursor.inMinutes();
  EXPECT_FALSE(nearestSampleIndex({}, kT0).has_value());

  const TimedValue a{at(Duration::minutes(0)), 1}, b{at(Duration::minutes(10)), 2};
  EXPECT_EQ(nearerReadout(a, b, at(Duration::minutes(5))).value, 1) << "equal distance keeps the first";
  EXPECT_EQ(nearerReadout(a, b, at(Duration::minutes(6))).value, 2);
  // The arguments need not be in time order; +4 is nearer to the second one here.
  EXPECT_EQ(nearerReadout(b, a, at(Duration::minutes(4))).value, 1);
}

TEST(ChartSamples, DividedSeries) {
  const std::vector<TimedValue> temperature = values({123456, 50000});
  const std::vector<TimedValue> kilo = dividedSeries(temperature, 1000);
  EXPECT_DOUBLE_EQ(kilo[0].value, 123.456);
  EXPECT_EQ(kilo[0].time, temperature[0].time);
  // A divisor of zero or less leaves the series as it was, so no infinite or sign-flipped values
  // reach the chart.
  EXPECT_EQ(dividedSeries(temperature, 0), temperature);
  EXPECT_EQ(dividedSeries(temperature, -2), temperature);
}

TEST(ChartTimeWindow, StartEndAndShownSamples) {
  const DateTime now = at(Duration::hours(24));
  // Hourly samples over the last 30 hours.
  std::vector<TimedValue> hourly;
  // 31 samples, of which the 25 from hour 0 to hour 24 fall in the one-day window, both edges
  // included.
  for (int h = -6; h <= 24; ++h) hourly.push_back({at(Duration::hours(h)), static_cast<double>(h)});
  ChartTimeWindow w = chartTimeWindow(hourly, now, Duration::days(1));
  EXPECT_EQ(w.start, kT0);
  EXPECT_EQ(w.end, now);
  EXPECT_EQ(w.shown.size(), 25u);
  EXPECT_TRUE(w.clockLabels);

  // Propagated data 40 minutes ahead: end is the last sample.
  hourly.push_back({now + Duration::minutes(40), 99});
  w = chartTimeWindow(hourly, now, Duration::days(1));
  EXPECT_EQ(w.end, now + Duration::minutes(40));
  EXPECT_EQ(w.shown.back().value, 99);

  // All samples older than the window: all shown.
  const std::vector<TimedValue> old = values({1, 2, 3});
  w = chartTimeWindow(old, now + Duration::days(5), Duration::hours(6));
  EXPECT_EQ(w.shown, old);

  // 48 whole hours still clock labels, 49 month-days.
  EXPECT_TRUE(chartTimeWindow(old, now, Duration::minutes(48 * 60 + 59)).clockLabels);
  EXPECT_FALSE(chartTimeWindow(old, now, Duration::hours(49)).clockLabels);
  // A zero window: end is a minute after start.
  w = chartTimeWindow(old, now, Duration{});
  EXPECT_EQ(w.end, w.start + Duration::minutes(1));
}

TEST(ChartTimeWindow, PointerToPlanningTime) {
  const DateTime start = kT0, end = at(Duration::hours(10));
  struct Case {
    double x, width;
    std::optional<DateTime> time;
  };
  // The plot leaves 34 pixels on the left and 10 on the right, so a width of 244 gives 200, and x
  // 134 is halfway. A width of 44 leaves nothing to map, hence no time.
  const Case cases[] = {
      {34, 244, start},
      {134, 244, at(Duration::hours(5))},
      {-50, 244, start},       // left of the plot: the window start
      {400, 244, end},         // right of it: the end
      {234, 244, end},
      {20, 44, std::nullopt},  // no plot width
      {20, 30, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(chartTimeAtX(c.x, c.width, start, end), c.time) << c.x << " " << c.width;
  // Start rounded down to its millisecond, the offset rounded to the nearest.
  const DateTime fractional = DateTime::fromMicrosecondsSinceEpoch(kT0.microsecondsSinceEpoch() + 700, true);
  // The plot is 79 - 44 = 35 pixels wide for 7 ms, so half a pixel is 0.1 ms and rounds to 0.
  // Adding it to the unrounded 0.7 ms first would give 0.8 and round to 1, so the order of
  // rounding matters.
  EXPECT_EQ(chartTimeAtX(34 + 0.5, 35 + 44, fractional, fractional + Duration::milliseconds(7))
                ->millisecondsSinceEpoch(),
            kT0.millisecondsSinceEpoch());
}

}  // namespace
}  // namespace orvane::weather
