/*
 * Checks the arithmetic behind the time strip. StripWindow::around turns a centre and a length
 * into a start, an end and a half in whole milliseconds, from which pixel positions, sample times
 * and label ticks follow. The other tests cover the helpers that read sampled values, find runs,
 * fade the strip's ends and list the days in a window. The tests share no state, and those on the
 * fixture run with the local zone set to UTC.
 */
#include "home/date_time/strip/core/strip_window.h"

#include <gtest/gtest.h>

#include "home/date_time/strip/core/strip_label_ticks.h"
#include "support/scoped_time_zone.h"

namespace orvane::home {
namespace {

using base::DateTime;
using base::Duration;

class StripWindowTest : public ::testing::Test {
 protected:
  testing::ScopedTimeZone zone_{"UTC"};
};

TEST_F(StripWindowTest, PlacesTheCentreInTheMiddleAndTruncatesToMilliseconds) {
  // Half of 12 h is 6 h, so 12:00 gives a window from 06:00 to 18:00.
  const StripWindow w = StripWindow::around(DateTime::local(2024, 3, 10, 12), Duration::hours(12));
  EXPECT_EQ(w.start, DateTime::local(2024, 3, 10, 6));
  EXPECT_EQ(w.end, DateTime::local(2024, 3, 10, 18));
  EXPECT_DOUBLE_EQ(w.xOf(w.centre, 400), 200);
  // 09:00 is 3 h into a 12 h window: 3 / 12 × 400 px = 100 px.
  EXPECT_DOUBLE_EQ(w.xOf(DateTime::local(2024, 3, 10, 9), 400), 100);
  // Half of an odd window in microseconds loses the sub-millisecond part.
  const StripWindow odd = StripWindow::around(DateTime::local(2024, 1, 1), Duration::microseconds(1'200'001));
  // 1,200,001 µs halved is 600,000.5 µs, which holds 600 whole milliseconds.
  EXPECT_EQ(odd.halfMs, 600);
  EXPECT_EQ(odd.windowMs, 1200);
  // The distance from the start is truncated to whole milliseconds.
  EXPECT_DOUBLE_EQ(odd.xOf(odd.start.add(Duration::microseconds(1999)), 1200), 1);
}

TEST_F(StripWindowTest, SampleTimesSpanTheWindowWithFlooredSteps) {
  const StripWindow w = StripWindow::around(DateTime::local(2024, 3, 10, 12), Duration::milliseconds(1000));
  EXPECT_EQ(w.sampleTime(0, 144), w.start);
  // 144 steps need 145 sample times, so index 144 is valid. 1000 × 144 / 144 has no remainder, and
  // flooring leaves the last sample exactly on the end.
  EXPECT_EQ(w.sampleTime(144, 144), w.end);
  // 1000 × 1 / 144 = 6.94 floors to 6.
  EXPECT_EQ(w.sampleTime(1, 144), w.start.add(Duration::milliseconds(6)));
}

TEST_F(StripWindowTest, InterpolatesBetweenTenMinuteSamples) {
  // Two values per sample: the first rises by 10 per sample, the second is constant.
  std::vector<double> samples;
  // 145 samples ten minutes apart run from midnight to the next midnight. The last one is needed
  // for 23:59:59, which lies between samples 143 and 144.
  for (int i = 0; i < 145; ++i) {
    // Ten per ten-minute sample makes the first value equal to the minutes since midnight, so the
    // expected numbers below can be read off the clock: 01:00:30 is 60.5.
    samples.push_back(i * 10.0);
    samples.push_back(-5);
  }
  struct Case {
    DateTime t;
    double expected;
  };
  // The last row counts 6.9 s as 6 s, which is 0.1 min; with the fraction it would be 0.115 and
  // miss the tolerance.
  const Case cases[] = {
      {DateTime::local(2024, 3, 10, 0, 0), 0},
      {DateTime::local(2024, 3, 10, 0, 5), 5},
      {DateTime::local(2024, 3, 10, 1, 0, 30), 60.5},
      {DateTime::local(2024, 3, 10, 23, 59, 59), 1439 + 59.0 / 60},
      // Sub-second parts are ignored.
      {DateTime::local(2024, 3, 10, 0, 0, 6, 900), 0.1},
  };
  for (const Case& c : cases) {
    // After the list come the numbers per sample, the index of the wanted number within a sample
    // and the fewest numbers the list must hold.
    const std::optional<double> v = interpolateDaySamples(samples, 2, 0, 2, c.t);
    ASSERT_TRUE(v) << c.t.toString();
    EXPECT_NEAR(*v, c.expected, 1e-9) << c.t.toString();
  }
  EXPECT_EQ(interpolateDaySamples(samples, 2, 1, 2, DateTime::local(2024, 3, 10, 7)), -5);
  // Too few numbers give no value.
  EXPECT_FALSE(interpolateDaySamples({1, 2, 3, 4}, 4, 0, 8, DateTime::local(2024, 3, 10)));
  EXPECT_FALSE(interpolateDaySamples({}, 2, 0, 2, DateTime::local(2024, 3, 10)));
  // A single sample answers itself all day.
  EXPECT_EQ(interpolateDaySamples({7, 8}, 2, 0, 2, DateTime::local(2024, 3, 10, 18)), 7);
}

TEST(StripRuns, FindsMaximalRunsIncludingSingleSamples) {
  struct Case {
    std::vector<bool> condition;
    // A run is its first and last index, both included, so a single true at 1 is {1, 1}.
    std::vector<std::pair<int, int>> runs;
  };
  const Case cases[] = {
      {{}, {}},
      {{false, false}, {}},
      {{true, true, true}, {{0, 2}}},
      {{false, true, false, true, true}, {{1, 1}, {3, 4}}},
      {{true, false, true}, {{0, 0}, {2, 2}}},
  };
  for (const Case& c : cases) EXPECT_EQ(conditionRuns(c.condition), c.runs);
}

TEST(StripEdgeAlpha, FadesBetween46And28PixelsFromEitherEnd) {
  struct Case {
    double x;
    double alpha;
  };
  // The fade is linear over 18 px: at 37 px it is (37 - 28) / 18 = 0.5. The right end mirrors it,
  // as 363 is 37 px short of 400.
  const Case cases[] = {{200, 1}, {46, 1}, {37, 0.5}, {28, 0}, {10, 0}, {354, 1}, {363, 0.5}, {372, 0}};
  for (const Case& c : cases) EXPECT_NEAR(stripEdgeAlpha(c.x, 400), c.alpha, 1e-12) << c.x;
}

TEST_F(StripWindowTest, ListsTheDaysAWindowTouches) {
  const DateTime start = DateTime::local(2024, 3, 10, 18);
  const DateTime end = DateTime::local(2024, 3, 11, 6);
  // Days come back as their midnights, in order, although the window itself starts at 18:00.
  EXPECT_EQ(windowDays(start, end, false),
            (std::vector<DateTime>{DateTime::local(2024, 3, 10), DateTime::local(2024, 3, 11)}));
  // A window ending exactly at midnight touches the next day only when inclusive.
  const DateTime midnight = DateTime::local(2024, 3, 11);
  EXPECT_EQ(windowDays(start, midnight, false).size(), 1u);
  EXPECT_EQ(windowDays(start, midnight, true).size(), 2u);
}

TEST_F(StripWindowTest, LabelTicksFollowThePlanOfTheMode) {
  struct Case {
    StripLabelStep step;
    DateTime centre;
    Duration window;
    DateTime first;
    DateTime second;
  };
  // In the seconds row the window starts at 12:00:01, so the first even second is 12:00:02. In the
  // fifths row it starts at 7.310 - 0.6 = 6.710 s, so the first multiple of 0.2 s is 6.800.
  const Case cases[] = {
      // 10:05:30 in minutes: the start 09:59:30 rounds to 09:58, before the start, so 10:00.
      {StripLabelStep::evenMinutes, DateTime::local(2024, 3, 10, 10, 5, 30), Duration::minutes(12),
       DateTime::local(2024, 3, 10, 10, 0), DateTime::local(2024, 3, 10, 10, 2)},
      {StripLabelStep::hour, DateTime::local(2024, 3, 10, 12), Duration::hours(12), DateTime::local(2024, 3, 10, 6),
       DateTime::local(2024, 3, 10, 7)},
      {StripLabelStep::evenSeconds, DateTime::local(2024, 3, 10, 12, 0, 7), Duration::seconds(12),
       DateTime::local(2024, 3, 10, 12, 0, 2), DateTime::local(2024, 3, 10, 12, 0, 4)},
      {StripLabelStep::fifthsOfSecond, DateTime::local(2024, 3, 10, 12, 0, 7, 310), Duration::milliseconds(1200),
       DateTime::local(2024, 3, 10, 12, 0, 6, 800), DateTime::local(2024, 3, 10, 12, 0, 7, 0)},
  };
  for (const Case& c : cases) {
    const std::vector<DateTime> ticks = stripLabelTicks({c.step}, StripWindow::around(c.centre, c.window));
    ASSERT_GE(ticks.size(), 2u);
    EXPECT_EQ(ticks[0], c.first) << ticks[0].toString();
    EXPECT_EQ(ticks[1], c.second) << ticks[1].toString();
    // A tick may lie exactly on the end of the window but not after it.
    EXPECT_FALSE(ticks.back().isAfter(c.centre.add(c.window / 2)));
  }
  // The hour window's end at 18:00 is itself a tick: 06..18 gives 13 labels.
  EXPECT_EQ(stripLabelTicks({StripLabelStep::hour},
                            StripWindow::around(DateTime::local(2024, 3, 10, 12), Duration::hours(12)))
                .size(),
            13u);
}

TEST(StripTickPlan, PatternsFollowTheClock) {
  // The argument tells whether the clock runs 24 hours: false gives an unpadded h, true a
  // two-digit HH.
  EXPECT_EQ(StripTickPlan{StripLabelStep::hour}.pattern(false), "h");
  EXPECT_EQ(StripTickPlan{StripLabelStep::hour}.pattern(true), "HH");
  EXPECT_EQ(StripTickPlan{StripLabelStep::evenMinutes}.pattern(false), "h:mm");
  EXPECT_EQ(StripTickPlan{StripLabelStep::evenMinutes}.pattern(true), "HH:mm");
  // The patterns for seconds hold no hour, so one clock is enough to check them.
  EXPECT_EQ(StripTickPlan{StripLabelStep::evenSeconds}.pattern(false), "mm:ss");
  EXPECT_EQ(StripTickPlan{StripLabelStep::fifthsOfSecond}.pattern(true), "ss.S");
}

}  // namespace
}  // namespace orvane::home
