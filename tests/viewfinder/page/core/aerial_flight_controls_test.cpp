#include "viewfinder/page/core/aerial_flight_controls.h"

#include <gtest/gtest.h>

namespace orvane::viewfinder {
namespace {

TEST(AerialSticksTest, TheKnobStopsAtItsTravelAndSmallMovesFallInTheDeadZone) {
  const StickVector far = knobOffsetFor(kStickPadCentre + 200, kStickPadCentre);
  EXPECT_EQ(stickOutput(far, 0), (StickVector{1, 0}));
  EXPECT_EQ(stickOutput(knobOffsetFor(kStickPadCentre + 3, kStickPadCentre - 3), 0), (StickVector{0, 0}));
  // 3.327 pixels is the edge of the dead zone: 3.33 is outside it.
  EXPECT_GT(stickOutput(knobOffsetFor(kStickPadCentre + 3.33, kStickPadCentre), 0).x, 0.06);
  // Up on screen (y smaller) is up in the output.
  EXPECT_NEAR(stickOutput(knobOffsetFor(kStickPadCentre, kStickPadCentre - 55.45), 0).y, 1, 1e-12);
  const StickVector diagonal = knobOffsetFor(kStickPadCentre + 100, kStickPadCentre + 100);
  EXPECT_NEAR(std::hypot(diagonal.x, diagonal.y), kStickKnobTravel, 1e-9);
}

TEST(AerialSticksTest, QuarterTurnsRotateTheOutputAndTheLabels) {
  EXPECT_EQ(rotateQuarterTurns({0, 1}, 1), (StickVector{-1, 0}));
  EXPECT_EQ(rotateQuarterTurns({0.5, 1}, 2), (StickVector{-0.5, -1}));
  EXPECT_EQ(rotateQuarterTurns({0.5, 1}, 3), (StickVector{1, -0.5}));
  EXPECT_EQ(rotateQuarterTurns({0.5, 1}, 4), (StickVector{0.5, 1}));
  EXPECT_EQ(rotateQuarterTurns({0.5, 1}, -1), (StickVector{1, -0.5}));
  EXPECT_EQ(stickOutput(knobOffsetFor(kStickPadCentre, 0), 1), (StickVector{-1, 0}));
  const AerialStickLabels labels{{{AerialStickMarkKind::word, "Up"}, {AerialStickMarkKind::arrow, ">"},
                                  {AerialStickMarkKind::word, "Down"}, {AerialStickMarkKind::arrow, "<"}}};
  const AerialStickLabels once = rotatedStickLabels(labels, 1);
  EXPECT_EQ(once[1].text, "Up");     // the top one went right
  EXPECT_EQ(once[2].text, ">");      // the right one went down
  EXPECT_EQ(once[0].text, "<");      // the left one went up
  EXPECT_EQ(rotatedStickLabels(labels, 4), labels);
}

TEST(AerialSticksTest, EachStickModeMapsTheSticksAsItsTableSays) {
  const StickVector left{0.1, 0.2};
  const StickVector right{0.3, 0.4};
  EXPECT_EQ(flightControlsFromSticks(left, AerialStickMode::mode1, right),
            (FlightControls{.forward = 0.4, .right = 0.3, .up = 0.2, .yaw = 0.1}));
  EXPECT_EQ(flightControlsFromSticks(left, AerialStickMode::mode2, right),
            (FlightControls{.forward = 0.2, .right = 0.3, .up = 0.4, .yaw = 0.1}));
  EXPECT_EQ(flightControlsFromSticks(left, AerialStickMode::mode3, right),
            (FlightControls{.forward = 0.2, .right = 0.1, .up = 0.4, .yaw = 0.3}));
}

TEST(AerialGearsTest, DefaultSpeedsScaledAndAPresetTableOnlyWithThreeEntries) {
  struct Row {
    AerialFlightGear gear;
    FlightGearSpeeds speeds;
  };
  for (const Row& row : {Row{AerialFlightGear::cine, {5, 1, 1, 30}}, Row{AerialFlightGear::normal, {15, 6, 6, 75}},
                         Row{AerialFlightGear::sport, {21, 8, 6, 200}}}) {
    EXPECT_EQ(gearSpeedsFor(row.gear, {}, 1), row.speeds);
    const FlightGearSpeeds doubled = gearSpeedsFor(row.gear, {}, 2);
    EXPECT_EQ(doubled, (FlightGearSpeeds{row.speeds.horizontalMs * 2, row.speeds.ascentMs * 2,
                                         row.speeds.descentMs * 2, row.speeds.yawDegPerSecond * 2}));
  }
  const std::vector<FlightGearSpeeds> preset{{3, 2, 2, 20}, {10, 4, 3, 60}, {18, 5, 4, 150}};
  EXPECT_EQ(gearSpeedsFor(AerialFlightGear::normal, preset, 1), (FlightGearSpeeds{10, 4, 3, 60}));
  EXPECT_EQ(gearSpeedsFor(AerialFlightGear::normal, {preset[0], preset[1]}, 1), (FlightGearSpeeds{15, 6, 6, 75}));
  auto four = preset;
  four.push_back({1, 1, 1, 1});
  EXPECT_EQ(gearSpeedsFor(AerialFlightGear::sport, four, 1), (FlightGearSpeeds{21, 8, 6, 200}));
}

TEST(AerialGearsTest, TheSwitchPicksTheGearUnderThePointerWithHalvesGoingUp) {
  struct Case {
    double x;
    int gear;
  };
  for (const Case& c : {Case{-5, 0}, Case{16, 0}, Case{31.49, 0}, Case{31.5, 1}, Case{47, 1}, Case{62.49, 1},
                        Case{62.5, 2}, Case{78, 2}, Case{94, 2}, Case{200, 2}}) {
    EXPECT_EQ(gearIndexAt(c.x), c.gear) << c.x;
  }
}

}  // namespace
}  // namespace orvane::viewfinder
