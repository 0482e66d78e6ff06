#include "common/widgets/painters/core/sky_chart_geometry.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace orvane::common {
namespace {

TEST(SkyChartGeometry, AltitudesAndTimesMapOntoTheChart) {
  EXPECT_DOUBLE_EQ(chartAltitudeY(0), 120);
  EXPECT_DOUBLE_EQ(chartAltitudeY(90), 0);
  EXPECT_DOUBLE_EQ(chartAltitudeY(-18), 144);
  EXPECT_DOUBLE_EQ(*dayChartX(0, 300), 0);
  EXPECT_DOUBLE_EQ(*dayChartX(kDayChartEndFraction, 300), 300) << "23:59:59 is the right edge";
  EXPECT_FALSE(dayChartX(-0.01, 300));
  EXPECT_FALSE(dayChartX(86399.5 / 86400, 300)) << "half a second before midnight lies past the end";
}

TEST(SkyChartGeometry, LabelSlotsShareTheWidthLessThreePixelsEachSide) {
  EXPECT_DOUBLE_EQ(eventSlotX(0, 1, 306), 153);
  EXPECT_DOUBLE_EQ(eventSlotX(0, 3, 306), 53);
  EXPECT_DOUBLE_EQ(eventSlotX(2, 3, 306), 253);
}

TEST(SkyChartGeometry, LeadersRunStraightWithinFourPixelsOfTheirSlot) {
  // Two slots at 78 and 228 on a 306-px chart.
  std::vector<std::optional<double>> xs{78 + 3.9, 228 - 4};
  const auto leaders = eventLeaders(xs, 306);
  ASSERT_TRUE(leaders[0] && leaders[1]);
  EXPECT_TRUE(leaders[0]->straight);
  EXPECT_FALSE(leaders[1]->straight);
  EXPECT_DOUBLE_EQ(leaders[1]->bendY, 142);
}

TEST(SkyChartGeometry, CrowdedLeadersStepDownAndStartAgainAfterANormalOne) {
  // Six slots 50 px apart from x = 28; the first four events sit far left of
  // their slots, each slot beyond the next event's line: crowded to the right.
  std::vector<std::optional<double>> xs{0, 2, 4, 6, 200, 295};
  const auto leaders = eventLeaders(xs, 306);
  std::vector<double> bends;
  for (const auto& leader : leaders) bends.push_back(leader->bendY);
  // The fourth has the fifth (at 200) right of its slot: a normal leader.
  EXPECT_EQ(bends, (std::vector<double>{146, 142, 138, 142, 142, 142}));
}

TEST(SkyChartGeometry, AnEventBeforeTheDayGetsNoLeader) {
  std::vector<std::optional<double>> xs{std::nullopt, -1.0, 150};
  const auto leaders = eventLeaders(xs, 306);
  EXPECT_FALSE(leaders[0]);
  EXPECT_FALSE(leaders[1]);
  EXPECT_TRUE(leaders[2]);
}

TEST(SkyChartGeometry, TheNightStretchesShareTheWidthByTheirLengths) {
  // Equal nights of a quarter day either side: the width less the gap split evenly.
  const NightStretches even = nightStretches(0.25, 0.75, 300, 100, 1.0);
  EXPECT_DOUBLE_EQ(even.morningEnd, 100);
  EXPECT_DOUBLE_EQ(even.eveningStart, 200);
  EXPECT_DOUBLE_EQ(nightChartX(even, 0.125, true), 50);
  EXPECT_DOUBLE_EQ(nightChartX(even, 0.875, false), 250);
  EXPECT_FALSE(nightChartXAnywhere(even, 0.5)) << "daytime lies in the gap";
  EXPECT_DOUBLE_EQ(*nightChartXAnywhere(even, 0.8), 220);

  // A polar night split at the timeline's time of day: no gap, one night.
  const NightStretches polar = nightStretches(0.4, 0.4, 300, 0, 1.0);
  EXPECT_DOUBLE_EQ(polar.morningEnd, 120);
  EXPECT_DOUBLE_EQ(polar.eveningStart, 120);

  // No night at all leaves both stretches empty and places nothing.
  const NightStretches day = nightStretches(0, 1.0, 300, 80, 1.0);
  EXPECT_DOUBLE_EQ(day.morningEnd, 0);
  EXPECT_DOUBLE_EQ(day.eveningStart, 300);
  EXPECT_FALSE(nightChartXAnywhere(day, 0.5));
}

TEST(SkyChartGeometry, TheDaytimeMarkerCrossesTheGapFromSunriseToSunset) {
  // Sunrise 06:00, sunset 18:00 on 300 px with a 100 px gap from x 100 to 200.
  const NightStretches even = nightStretches(0.25, 0.75, 300, 100, 1.0);
  struct Case {
    double fraction, x;
  };
  const Case cases[] = {{0.2, 100}, {0.25, 100}, {0.375, 125}, {0.5, 150}, {0.75, 200}, {0.9, 200}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(daytimeMarkerX(even, c.fraction), c.x) << c.fraction;
  // With no daytime the marker stays at the gap's start.
  EXPECT_DOUBLE_EQ(daytimeMarkerX(nightStretches(0.4, 0.4, 300, 0, 1.0), 0.5), 120);
}

TEST(SkyChartGeometry, TheOuterEventsOfTheNightGetTheLongestLines) {
  EXPECT_EQ(nightLabelStep(true, 0, 3), 3);
  EXPECT_EQ(nightLabelStep(true, 2, 3), 1);
  EXPECT_EQ(nightLabelStep(false, 0, 3), 1);
  EXPECT_EQ(nightLabelStep(false, 2, 3), 3);
  const NightLabelPlace morning = nightLabelPlace(true, 0, 2, 40, 35);
  EXPECT_DOUBLE_EQ(morning.lineEndY, 132 + 70);
  EXPECT_DOUBLE_EQ(morning.labelX, 48);
  EXPECT_DOUBLE_EQ(morning.labelCentreY, 132 + 70 - 5 + 36);
  EXPECT_DOUBLE_EQ(nightLabelPlace(false, 0, 2, 240, 35).labelX, 232) << "evening labels end left of their line";
}

}  // namespace
}  // namespace orvane::common
