/*
 * Covers the state behind a shower's details page, from its opening time and chart window to
 * pointer input and the radiant line. initDetailsState must run first: it sets the peak, the
 * window, the picked time and the sampled Moon and radiant series, and returns whether observed
 * counts should be loaded. onChartPointer then maps a horizontal position onto that window and
 * moves the picked time. The planning time is passed in, so "this year" does not depend on the
 * clock.
 */
#include "planning/meteors/meteor_shower_details_state.h"

#include <gtest/gtest.h>

#include "base/duration.h"
#include "common/l10n/message_lookup.h"
#include "planning/meteors/core/meteor_rate_model.h"
#include "root/locales/message_classes.h"

namespace orvane::planning {
namespace {

using base::DateTime;
using base::Duration;

const MeteorShowerRecord& showerCoded(std::string_view code) {
  for (const MeteorShowerRecord& shower : meteorShowerTable()) {
    if (shower.code == code) return shower;
  }
  throw std::logic_error("no shower");
}

// Everything but the time is fixed, so differences between the tests come from the planning
// instant.
MeteorPlanningInputs planningAt(const DateTime& time) { return {time, 48.1, 11.6, false}; }

TEST(MeteorShowerDetailsStateTest, APastYearOpensAtThePeakAndThisYearAtThePlanningTime) {
  const DateTime planning = DateTime::utc(2025, 3, 1, 21);
  MeteorShowerDetailsState past(showerCoded("PER"), 2023);
  EXPECT_FALSE(initDetailsState(past, planningAt(planning)));
  EXPECT_FALSE(isThisYearsPage(past));
  EXPECT_EQ(past.pickedTime.value(), past.peak);
  EXPECT_EQ(past.peak, showerPeakInstant(showerCoded("PER"), 2023));
  // The picked solar longitude must be set along with the picked time; at the Perseid peak it is
  // close to 140 degrees.
  EXPECT_NEAR(*past.pickedSolarLongitude, 140, 0.01);

  // Far from the peak this year's page starts at the planning time, outside
  // the chart's period, and loads no observed counts.
  MeteorShowerDetailsState current(showerCoded("PER"), 2025);
  EXPECT_FALSE(initDetailsState(current, planningAt(planning)));
  EXPECT_TRUE(isThisYearsPage(current));
  EXPECT_EQ(current.pickedTime.value(), planning);
  EXPECT_TRUE(planning < current.windowStart);

  // Near the peak the observed counts load.
  MeteorShowerDetailsState live(showerCoded("PER"), 2025);
  // Planning exactly at the peak lies inside the period, so the same year that returned false in
  // March now returns true.
  EXPECT_TRUE(initDetailsState(live, planningAt(showerPeakInstant(showerCoded("PER"), 2025))));
}

TEST(MeteorShowerDetailsStateTest, TheQuadrantidsChartSpansFiveDaysEachSideSampledHourly) {
  MeteorShowerDetailsState state(showerCoded("QUA"), 2024);
  initDetailsState(state, planningAt(DateTime::utc(2025, 6, 1)));
  EXPECT_EQ(state.windowEnd.difference(state.peak), Duration::days(5));
  EXPECT_EQ(state.peak.difference(state.windowStart), Duration::days(5));
  // Ten days of hourly samples are 240 steps, and counting both ends gives 241 points.
  ASSERT_EQ(state.moonSeries.size(), 241u);
  ASSERT_EQ(state.radiantSeries.size(), 241u);
  EXPECT_EQ(state.radiantSeries[1].time.difference(state.radiantSeries[0].time), Duration::hours(1));
  EXPECT_EQ(state.radiantSeries.back().time, state.windowEnd);
  // Longer periods are sampled more coarsely, at most every six hours.
  EXPECT_EQ(altitudeSeriesStepHours(1400 * 3600.0), 1);
  // The argument is in seconds. 1400 hours still fit hourly steps and one hour more moves to two;
  // 100000 hours would need about 71-hour steps by that measure but stop at six.
  EXPECT_EQ(altitudeSeriesStepHours(1401 * 3600.0), 2);
  EXPECT_EQ(altitudeSeriesStepHours(100000 * 3600.0), 6);
  // The window's ends are swapped here, and a period that runs backwards gives no samples.
  EXPECT_TRUE(buildAltitudeSeries(showerCoded("QUA"), state.windowEnd, state.windowStart, 0, 0).moon.empty());
}

TEST(MeteorShowerDetailsStateTest, DraggingStopsAtTheWindowEndsAndANarrowChartIgnoresTaps) {
  MeteorShowerDetailsState state(showerCoded("GEM"), 2023);
  initDetailsState(state, planningAt(DateTime::utc(2025, 1, 1)));
  const double width = 400;
  onChartPointer(state, -50, width);
  EXPECT_EQ(state.pickedTime.value(), state.windowStart);
  onChartPointer(state, 900, width);
  EXPECT_EQ(state.pickedTime.value(), state.windowEnd);
  // The plot starts 32 pixels in and loses 62 in all. At width 400 that leaves 338, so its middle
  // is x = 32 + 169 = 201, which is the peak because the window reaches equally far on both sides.
  onChartPointer(state, 32 + (width - 62) / 2, width);
  EXPECT_EQ(state.pickedTime.value(), state.peak);
  const DateTime before = state.pickedTime.value();
  // A width of 62 leaves a plot of zero pixels and 40 a negative one, so no position can be turned
  // into a time and the picked time must stay.
  onChartPointer(state, 10, 62);
  EXPECT_EQ(state.pickedTime.value(), before);
  onChartPointer(state, 10, 40);
  EXPECT_EQ(state.pickedTime.value(), before);
}

TEST(MeteorShowerDetailsStateTest, RadiantLineGivesAltitudeOrBelowHorizonAndTheDirection) {
  const auto en = root::lookupCardMessages(common::parseLocaleName("en"));
  const MeteorShowerRecord& perseids = showerCoded("PER");
  // The Perseid radiant (dec +58°) never sets at 60° N and never rises at 40° S.
  const std::string north = radiantLine(*en, perseids, DateTime::utc(2025, 8, 12, 22), 60, 10);
  // At 60° N the radiant's lowest altitude is 58 + 60 - 90 = 28°, so an altitude is shown at any
  // hour.
  EXPECT_EQ(north.rfind("Radiant alt ", 0), 0u) << north;
  EXPECT_NE(north.find("°  ·  "), std::string::npos) << north;
  // At 40° S its highest altitude is 90 - 98 = -8°, so the hour chosen does not matter here
  // either.
  const std::string south = radiantLine(*en, perseids, DateTime::utc(2025, 8, 12, 22), -40, 10);
  EXPECT_EQ(south.rfind("Radiant alt below horizon  ·  ", 0), 0u) << south;
  // 0xB0 is the last byte of the degree sign in UTF-8, so the line must end with the direction in
  // degrees.
  EXPECT_EQ(south.back(), '\xB0');
}

}  // namespace
}  // namespace orvane::planning
