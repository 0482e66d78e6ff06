/*
 * Checks the geometry and sampling behind a meteor shower chart: the plot rectangle that maps
 * times to x and altitudes to y, the sampled rates and their grid, the date labels, and the daily
 * counts and Moon discs. The step functions are tried on both sides of their bounds, because which
 * step a bound itself takes differs between the grid and the date axis. Label, count and Moon
 * tests use local times, since days begin at local midnight there; the mapping and rate tests use
 * UTC.
 */
#include "planning/meteors/core/meteor_chart_plot.h"

#include <gtest/gtest.h>

#include <string_view>

#include "base/duration.h"
#include "planning/meteors/core/meteor_rate_model.h"

namespace orvane::planning {
namespace {

using base::DateTime;
using base::Duration;

const MeteorShowerRecord& shower(std::string_view code) {
  for (const MeteorShowerRecord& s : meteorShowerTable()) {
    if (s.code == code) return s;
  }
  // The failure is recorded without stopping the test; the first row is returned only because the
  // function must return some reference.
  ADD_FAILURE() << "no shower " << code;
  return meteorShowerTable().front();
}

TEST(MeteorChartPlotTest, PlotRectangleAndItsMappings) {
  const DateTime start = DateTime::utc(2024, 8, 1);
  // The margins are 32 left, 20 top, 30 right and 22 bottom, leaving a plot of 338 × 198.
  const MeteorChartPlot plot = MeteorChartPlot::forArea(400, 240, start, start + Duration::days(10));
  EXPECT_DOUBLE_EQ(plot.left, 32);
  EXPECT_DOUBLE_EQ(plot.top, 20);
  EXPECT_DOUBLE_EQ(plot.right, 370);
  EXPECT_DOUBLE_EQ(plot.bottom, 218);
  EXPECT_EQ(plot.spanSeconds, 10 * 86400);
  EXPECT_DOUBLE_EQ(plot.xAt(start), 32);
  EXPECT_DOUBLE_EQ(plot.xAt(start + Duration::days(5)), 32 + 338 / 2.0);
  EXPECT_DOUBLE_EQ(plot.xAt(start + Duration::days(10)), 370);
  // A point below the horizon lies on the bottom edge, one above 90° on the top.
  EXPECT_DOUBLE_EQ(plot.yForAltitude(-12), 218);
  EXPECT_DOUBLE_EQ(plot.yForAltitude(45), 218 - 99);
  EXPECT_DOUBLE_EQ(plot.yForAltitude(120), 20);
  EXPECT_TRUE(plot.contains(start));
  EXPECT_TRUE(plot.contains(start + Duration::days(10)));
  EXPECT_FALSE(plot.contains(start - Duration::seconds(1)));
  EXPECT_FALSE(plot.contains(start + Duration::days(10) + Duration::seconds(1)));
}

TEST(MeteorChartPlotTest, ModelRatesAre161SamplesOfTheProfile) {
  const DateTime start = DateTime::utc(2024, 8, 5);
  // The 7 odd seconds keep the span from dividing evenly by 160: a step is 8100.04 s, so sample 1
  // is rounded to 8100 s, yet the last sample must still hit the end exactly.
  const DateTime end = start + Duration::seconds(15 * 86400 + 7);
  const std::vector<ZhrSample> samples = modelZhrSamples(shower("PER"), start, end);
  ASSERT_EQ(samples.size(), 161u);
  EXPECT_EQ(samples.front().time, start);
  EXPECT_EQ(samples.back().time, end);
  EXPECT_EQ(samples[1].time, start + Duration::seconds(std::llround((15 * 86400 + 7) / 160.0)));
  for (const ZhrSample& sample : samples) EXPECT_DOUBLE_EQ(sample.zhr, zhrAt(shower("PER"), sample.time));
  // The samples stand about 2 h 15 min apart and may miss the peak itself, hence the tolerance of
  // 1.
  EXPECT_NEAR(modelZhrScaleMax(samples), shower("PER").peakZhr, 1);

  // No rate above 0: the scale's largest value is 1 and only the 0 line is drawn.
  MeteorShowerRecord silent = shower("PER");
  silent.peakZhr = 0;
  EXPECT_DOUBLE_EQ(modelZhrScaleMax(modelZhrSamples(silent, start, end)), 1);
  EXPECT_EQ(zhrGridValues(1), std::vector<int>{0});
}

TEST(MeteorChartPlotTest, GridStepOnBothSidesOfEachBound) {
  const struct {
    double most;
    int step;
  } cases[] = {{121, 50}, {120, 25}, {61, 25}, {60, 10}, {21, 10}, {20, 5}, {1, 5}};
  // A bound itself still takes the finer step: 120 gives 25, and 50 starts only above it.
  for (const auto& c : cases) EXPECT_EQ(zhrGridStep(c.most), c.step) << c.most;
  EXPECT_EQ(zhrGridValues(110), (std::vector<int>{0, 25, 50, 75, 100}));
  EXPECT_EQ(zhrGridValues(150), (std::vector<int>{0, 50, 100, 150}));
}

TEST(MeteorChartPlotTest, DayNightStripUpToThreeWeeksAndItsSamples) {
  // The limit is 21 days, inclusive to the second.
  EXPECT_TRUE(showsDayNightStrip(1'814'400));
  EXPECT_FALSE(showsDayNightStrip(1'814'401));
  // One sample stands for 900 s, within 240..2000: a day would need 96 and is raised to 240. In
  // between the quotient is rounded, 500.499 down to 500 and 500.5 up to 501.
  EXPECT_EQ(dayNightStripSamples(86400), 240);
  EXPECT_EQ(dayNightStripSamples(900 * 500), 500);
  EXPECT_EQ(dayNightStripSamples(900 * 500 + 449), 500);
  EXPECT_EQ(dayNightStripSamples(900 * 500 + 450), 501);
  EXPECT_EQ(dayNightStripSamples(900 * 5000), 2000);
}

TEST(MeteorChartPlotTest, DateAxisStepOnBothSidesOfEachBound) {
  constexpr std::int64_t kDay = 86400;
  const struct {
    std::int64_t span;
    int step;
  } cases[] = {{7 * kDay - 1, 1}, {7 * kDay, 3}, {25 * kDay - 1, 3}, {25 * kDay, 7}, {61 * kDay - 1, 7}, {61 * kDay, 14}};
  // Unlike the rate grid, a bound here already takes the coarser step: exactly 7 days gives 3.
  for (const auto& c : cases) EXPECT_EQ(dateAxisStepDays(c.span), c.step) << c.span;
}

TEST(MeteorChartPlotTest, A22DayRangeIsLabelledEveryThreeDaysFromTheFirstMidnight) {
  const DateTime start = DateTime::local(2024, 8, 1, 15);
  const DateTime end = DateTime::local(2024, 8, 23, 15);
  EXPECT_FALSE(showsDayNightStrip(end.difference(start).inSeconds()));
  std::vector<DateTime> expected;
  // 22 days call for steps of 3. They fit a count from midnight on 1 August, which lies before the
  // 15:00 start and gets no label, so the first is the 4th; the 25th would pass the end.
  for (int day = 4; day <= 22; day += 3) expected.push_back(DateTime::local(2024, 8, day));
  EXPECT_EQ(dateAxisDates(start, end), expected);
  EXPECT_EQ(dateAxisLabel(expected.front()), "Aug 4");
  // A range that starts at midnight is labelled from its start.
  EXPECT_EQ(dateAxisDates(DateTime::local(2024, 8, 1), DateTime::local(2024, 8, 3)).front(), DateTime::local(2024, 8, 1));
}

TEST(MeteorChartPlotTest, MonthAbbreviationsAreTheFixedEnglishOnes) {
  const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  for (int month = 1; month <= 12; ++month) {
    EXPECT_EQ(dateAxisLabel(DateTime::local(2025, month, 9)), std::string(months[month - 1]) + " 9");
  }
}

TEST(MeteorChartPlotTest, CountsInTheWindowIncludeBothEnds) {
  const DateTime start = DateTime::local(2024, 8, 10);
  const DateTime end = DateTime::local(2024, 8, 14);
  const std::vector<ObservedDayCount> counts{{start - Duration::seconds(1), 1}, {start, 2}, {DateTime::local(2024, 8, 12), 3},
                                             {end, 4}, {end + Duration::seconds(1), 5}};
  EXPECT_EQ(countsInWindow(counts, start, end), (std::vector<ObservedDayCount>{counts[1], counts[2], counts[3]}));
  EXPECT_TRUE(countsInWindow(counts, DateTime::local(2024, 9, 1), DateTime::local(2024, 9, 5)).empty());
}

TEST(MeteorChartPlotTest, EachDayKeepsItsHighestMoonSampleTheEarlierOnTies) {
  const DateTime start = DateTime::local(2024, 8, 10);
  const DateTime end = DateTime::local(2024, 8, 12, 23);
  const std::vector<AltitudeSample> moon{
      {50, start - Duration::hours(1)},          // before the range
      {20, DateTime::local(2024, 8, 10, 3)},     {35, DateTime::local(2024, 8, 10, 9)},
      {35, DateTime::local(2024, 8, 10, 15)},    // a tie: the earlier one stays
      {-5, DateTime::local(2024, 8, 11, 2)},     {-3, DateTime::local(2024, 8, 11, 20)},
      {10, DateTime::local(2024, 8, 12, 1)},     {80, end + Duration::hours(1)},  // after the range
  };
  // The first and last samples fall on 9 and 13 August and would add discs for those days if the
  // range were not applied. Index 5 is −3°: a day whose samples are all below the horizon still
  // keeps its highest one.
  EXPECT_EQ(moonDiscSamples(moon, start, end), (std::vector<AltitudeSample>{moon[2], moon[5], moon[6]}));
  EXPECT_TRUE(moonDiscSamples({}, start, end).empty());
  // The disc size stays within 4..6.
  EXPECT_DOUBLE_EQ(moonDiscSize(50, 10), 4);
  // This size lies between the bounds, so it checks the scaling itself rather than the clamp.
  EXPECT_DOUBLE_EQ(moonDiscSize(125, 10), 5);
  EXPECT_DOUBLE_EQ(moonDiscSize(1000, 10), 6);
}

TEST(MeteorChartPlotTest, ShadowShapeIsDarkOnTheRightWhenWaningAndOnTheLeftWhenWaxing) {
  const double r = 6;
  const std::vector<ShapePoint> waning = moonShadowShape(r, 0.5, false);
  // The outline is two runs of 81 points: indices 0 to 80 follow the terminator from top to
  // bottom, with y growing downwards, and the rest follow the limb. Index 40 of either run is at
  // mid-height.
  ASSERT_EQ(waning.size(), 162u);
  EXPECT_DOUBLE_EQ(waning.front().y, -r);
  EXPECT_DOUBLE_EQ(waning[80].y, r);
  // Half lit: the terminator runs down the middle; the limb closes the shape on the right.
  EXPECT_NEAR(waning[40].x, 0, 1e-12);
  EXPECT_NEAR(waning[81 + 40].x, r, 1e-12);
  const std::vector<ShapePoint> waxing = moonShadowShape(r, 0.5, true);
  EXPECT_NEAR(waxing[81 + 40].x, -r, 1e-12);
  // At fraction 0 the terminator is the opposite limb: all of the disc is shadow.
  const std::vector<ShapePoint> dark = moonShadowShape(r, 0, false);
  // For a waning Moon the terminator's middle goes from −r at fraction 0 through 0 at one half to
  // r at 1, where it meets the limb.
  EXPECT_NEAR(dark[40].x, -r, 1e-12);
  // At fraction 1 the shape has no width.
  const std::vector<ShapePoint> lit = moonShadowShape(r, 1, false);
  EXPECT_NEAR(lit[40].x, lit[81 + 40].x, 1e-12);
}

}  // namespace
}  // namespace orvane::planning
