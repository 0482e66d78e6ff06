/*
 * Checks the flight arithmetic of the aerial view from the sticks to the ground. A pointer
 * position becomes a knob offset, then a stick output, then control inputs by stick mode; expo,
 * gear speeds and the tick's length turn these into a step, which moves the point, heading and
 * height. Further tests cover the commit distance, the readouts, the layout and two small timers.
 * Times are passed in as plain numbers, so nothing here waits.
 */
#include "viewfinder/page/core/aerial_flight_controls.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/geo/geodesy.h"

namespace orvane::viewfinder {
namespace {

TEST(AerialSticksTest, TheKnobStopsAtItsTravelAndSmallMovesFallInTheDeadZone) {
  const StickVector far = knobOffsetFor(kStickPadCentre + 200, kStickPadCentre);
  EXPECT_EQ(stickOutput(far, 0), (StickVector{1, 0}));
  // The dead zone works on each axis separately: this move is 4.24 pixels long, beyond the 3.327
  // pixel edge, yet reads zero because neither axis gets past 3.
  EXPECT_EQ(stickOutput(knobOffsetFor(kStickPadCentre + 3, kStickPadCentre - 3), 0), (StickVector{0, 0}));
  // 3.327 pixels is the edge of the dead zone: 3.33 is outside it.
  EXPECT_GT(stickOutput(knobOffsetFor(kStickPadCentre + 3.33, kStickPadCentre), 0).x, 0.06);
  // Up on screen (y smaller) is up in the output.
  EXPECT_NEAR(stickOutput(knobOffsetFor(kStickPadCentre, kStickPadCentre - 55.45), 0).y, 1, 1e-12);
  // The knob is held to a circle, not a square: the offset of 141 pixels is shortened to the
  // travel, so a full diagonal gives about 0.71 on both axes.
  const StickVector diagonal = knobOffsetFor(kStickPadCentre + 100, kStickPadCentre + 100);
  EXPECT_NEAR(std::hypot(diagonal.x, diagonal.y), kStickKnobTravel, 1e-9);
}

TEST(AerialSticksTest, QuarterTurnsRotateTheOutputAndTheLabels) {
  // One turn maps (x, y) to (−y, x), and counts wrap at four, so −1 equals 3.
  EXPECT_EQ(rotateQuarterTurns({0, 1}, 1), (StickVector{-1, 0}));
  EXPECT_EQ(rotateQuarterTurns({0.5, 1}, 2), (StickVector{-0.5, -1}));
  EXPECT_EQ(rotateQuarterTurns({0.5, 1}, 3), (StickVector{1, -0.5}));
  EXPECT_EQ(rotateQuarterTurns({0.5, 1}, 4), (StickVector{0.5, 1}));
  EXPECT_EQ(rotateQuarterTurns({0.5, 1}, -1), (StickVector{1, -0.5}));
  EXPECT_EQ(stickOutput(knobOffsetFor(kStickPadCentre, 0), 1), (StickVector{-1, 0}));
  const AerialStickLabels labels{{{AerialStickMarkKind::word, "Up"}, {AerialStickMarkKind::arrow, ">"},
                                  {AerialStickMarkKind::word, "Down"}, {AerialStickMarkKind::arrow, "<"}}};
  // The labels run top, right, bottom, left, and a turn moves each one place on, clockwise on
  // screen, while the output above turns the other way. The two must stay opposite.
  const AerialStickLabels once = rotatedStickLabels(labels, 1);
  EXPECT_EQ(once[1].text, "Up");     // the top one went right
  EXPECT_EQ(once[2].text, ">");      // the right one went down
  EXPECT_EQ(once[0].text, "<");      // the left one went up
  EXPECT_EQ(rotatedStickLabels(labels, 4), labels);
}

TEST(AerialSticksTest, EachStickModeMapsTheSticksAsItsTableSays) {
  // Each stick axis alone at full deflection, so that the whole table of
  // three modes by four controls is read: which control each axis drives.
  struct Row {
    AerialStickMode mode;
    StickAxes leftY, leftX, rightY, rightX;
  };
  // Controls not named in an initialiser stay at zero, so comparing whole values also proves that
  // an axis drives nothing besides its own control.
  const StickAxes forward{.forward = 1}, strafe{.right = 1}, climb{.up = 1}, yaw{.yaw = 1};
  for (const Row& row : {Row{AerialStickMode::mode2, climb, yaw, forward, strafe},
                         Row{AerialStickMode::mode1, forward, yaw, climb, strafe},
                         Row{AerialStickMode::mode3, forward, strafe, climb, yaw}}) {
    const std::string_view name = aerialStickModeName(row.mode);
    EXPECT_EQ(stickAxes({0, 1}, row.mode, {}), row.leftY) << name;
    EXPECT_EQ(stickAxes({1, 0}, row.mode, {}), row.leftX) << name;
    EXPECT_EQ(stickAxes({}, row.mode, {0, 1}), row.rightY) << name;
    EXPECT_EQ(stickAxes({}, row.mode, {1, 0}), row.rightX) << name;
    EXPECT_EQ(leftStickClimbs(row.mode), row.leftY == climb) << name;
  }
  // Partial deflections on four axes at once pass through unchanged; expo comes later, in the
  // flight step.
  EXPECT_EQ(stickAxes({0.1, 0.2}, AerialStickMode::mode2, {0.3, 0.4}),
            (StickAxes{.forward = 0.4, .right = 0.3, .up = 0.2, .yaw = 0.1}));
}

TEST(AerialGearsTest, DefaultSpeedsScaledAndAPresetTableOnlyWithThreeEntries) {
  struct Row {
    AerialFlightGear gear;
    FlightSpeeds speeds;
  };
  for (const Row& row : {Row{AerialFlightGear::cine, {5, 1, 1, 30}}, Row{AerialFlightGear::normal, {15, 6, 6, 75}},
                         Row{AerialFlightGear::sport, {21, 8, 6, 200}}}) {
    EXPECT_EQ(flightSpeedsFor(row.gear, {}, 1), row.speeds);
    // The scale applies to the turn rate as well as to the three speeds.
    const FlightSpeeds doubled = flightSpeedsFor(row.gear, {}, 2);
    EXPECT_EQ(doubled, (FlightSpeeds{row.speeds.horizontalMs * 2, row.speeds.ascentMs * 2, row.speeds.descentMs * 2,
                                     row.speeds.yawDegPerSecond * 2}));
  }
  const std::vector<FlightSpeeds> preset{{3, 2, 2, 20}, {10, 4, 3, 60}, {18, 5, 4, 150}};
  EXPECT_EQ(flightSpeedsFor(AerialFlightGear::normal, preset, 1), (FlightSpeeds{10, 4, 3, 60}));
  // A table with two or four entries is ignored as a whole, even though the wanted gear has an
  // entry in it; the default speeds are used instead.
  EXPECT_EQ(flightSpeedsFor(AerialFlightGear::normal, {preset[0], preset[1]}, 1), (FlightSpeeds{15, 6, 6, 75}));
  auto four = preset;
  four.push_back({1, 1, 1, 1});
  EXPECT_EQ(flightSpeedsFor(AerialFlightGear::sport, four, 1), (FlightSpeeds{21, 8, 6, 200}));
}

TEST(AerialGearsTest, TheSwitchPicksTheGearUnderThePointerWithHalvesGoingUp) {
  struct Case {
    double x;
    int gear;
  };
  // The gears are centred at 16, 47 and 78, so the borders lie halfway, at 31.5 and 62.5, and a
  // pointer exactly on a border takes the higher gear. Positions beyond the ends stay on the first
  // or last gear.
  for (const Case& c : {Case{-5, 0}, Case{16, 0}, Case{31.49, 0}, Case{31.5, 1}, Case{47, 1}, Case{62.49, 1},
                        Case{62.5, 2}, Case{78, 2}, Case{94, 2}, Case{200, 2}}) {
    EXPECT_EQ(gearIndexAt(c.x), c.gear) << c.x;
  }
}

TEST(AerialExpoTest, ExpoSoftensTheCentreAndClampsItsInputs) {
  struct Case {
    double value;
    double expo;
    double result;
  };
  // The curve is (1 − expo) × v + expo × v³: for 0.5 and 0.75 that is 0.125 + 0.09375 = 0.21875.
  // Full deflection stays full and the sign is kept. A value of 2 counts as 1, and an expo of 1.5
  // as 1.
  for (const Case& c : {Case{0.5, 0.75, 0.21875}, Case{1, 0.4, 1}, Case{-1, 0.4, -1}, Case{0.5, 0, 0.5},
                        Case{0.5, 1, 0.125}, Case{2, 0.4, 1}, Case{0.5, 1.5, 0.125}, Case{0.5, -1, 0.5}}) {
    EXPECT_DOUBLE_EQ(applyStickExpo(c.value, c.expo), c.result) << c.value << " " << c.expo;
  }
}

TEST(AerialFlightStepTest, ATickTurnsClimbsAndMovesByTheSpeedsOfItsGear) {
  const FlightSpeeds normal = flightSpeedsFor(AerialFlightGear::normal, {}, 1);
  // Mode2, left stick fully up: climb input 1, 6 m/s.
  const StickAxes climb = stickAxes({0, 1}, AerialStickMode::mode2, {});
  const std::optional<FlightStep> up = flightStep(climb, {}, normal, 350, 120, 0.05);
  ASSERT_TRUE(up);
  // 6 m/s over 0.05 s. Expo leaves a full deflection alone, so the default curve does not show
  // here.
  EXPECT_NEAR(up->climbM, 0.3, 1e-12);
  EXPECT_NEAR(up->heightM, 120.3, 1e-12);
  EXPECT_EQ(up->headingDeg, 350);
  EXPECT_EQ(up->forwardM, 0);

  // Descending uses the descent speed; sport climbs at 8 and descends at 6.
  const FlightSpeeds sport = flightSpeedsFor(AerialFlightGear::sport, {}, 1);
  EXPECT_NEAR(flightStep({.up = 1}, {}, sport, 0, 500, 0.05)->climbM, 0.4, 1e-12);
  EXPECT_NEAR(flightStep({.up = -1}, {}, sport, 0, 500, 0.05)->climbM, -0.3, 1e-12);

  // The heading wraps; forward and strafe take the horizontal expo.
  const std::optional<FlightStep> turn = flightStep({.forward = 0.5, .right = -1, .yaw = 1}, {}, normal, 358, 120, 0.05);
  EXPECT_NEAR(turn->headingDeg, 1.75, 1e-9);  // 358 + 75 × 0.05
  // With expo 0.4, half a stick gives 0.35, hence 0.35 × 15 × 0.05 = 0.2625 m. The full strafe to
  // the left keeps its whole 0.75 m.
  EXPECT_NEAR(turn->forwardM, applyStickExpo(0.5, 0.4) * 15 * 0.05, 1e-12);
  EXPECT_NEAR(turn->strafeM, -0.75, 1e-12);

  // Nothing to do: no time, or every control at rest.
  EXPECT_EQ(flightStep(climb, {}, normal, 0, 120, 0), std::nullopt);
  EXPECT_EQ(flightStep({}, {}, normal, 0, 120, 0.05), std::nullopt);
}

TEST(AerialFlightStepTest, TheHeightStaysWithinOneToTwelveThousandMetres) {
  const FlightSpeeds normal = flightSpeedsFor(AerialFlightGear::normal, {}, 1);
  // 11999.8 + 0.3 would pass the ceiling and is cut to 12000; the next line stays below it, with 6
  // × 0.01 = 0.06 m added. At the floor, 1 − 0.3 is held at 1.
  EXPECT_EQ(flightStep({.up = 1}, {}, normal, 0, 11999.8, 0.05)->heightM, 12000);
  EXPECT_NEAR(flightStep({.up = 1}, {}, normal, 0, 11999.5, 0.01)->heightM, 11999.56, 1e-9);
  EXPECT_EQ(flightStep({.up = -1}, {}, normal, 0, 1, 0.05)->heightM, 1);
  EXPECT_NEAR(flightStep({.up = -1}, {}, normal, 0, 1.5, 0.05)->heightM, 1.2, 1e-12);
}

TEST(AerialFlightStepTest, AStalledTickMovesAsIfAFrameOfFiftyMillisecondsPassed) {
  // The arguments are the present time and the last tick's. A gap of 1.5 s is cut to 0.05, so a
  // stall cannot make the drone jump, and time running backwards counts as zero.
  EXPECT_EQ(flightTickSeconds(2.0, 0.5), 0.05);
  EXPECT_NEAR(flightTickSeconds(1.016, 1.0), 0.016, 1e-12);
  EXPECT_EQ(flightTickSeconds(1.0, 1.0), 0);
  EXPECT_EQ(flightTickSeconds(0.5, 1.0), 0);  // a restarted ticker
}

TEST(AerialFlightStepTest, TheDroneFliesAlongItsHeadingThenSideways) {
  const common::GeoPoint start{47.0, 8.0};
  // The arguments after the start are the forward distance, the heading and the sideways distance.
  const std::optional<common::GeoPoint> ahead = flownPoint(start, 100, 90, 0);
  ASSERT_TRUE(ahead);
  EXPECT_NEAR(common::geodesicDistance(start, *ahead), 100, 1e-6);
  EXPECT_NEAR(common::vincentyBearing(start, *ahead), 90, 1e-3);
  const std::optional<common::GeoPoint> back = flownPoint(start, -100, 90, 0);
  EXPECT_NEAR(common::vincentyBearing(start, *back), 270, 1e-3);
  // Strafing right of a northward heading goes east; left goes west.
  EXPECT_NEAR(common::vincentyBearing(start, *flownPoint(start, 0, 0, 50)), 90, 1e-3);
  EXPECT_NEAR(common::vincentyBearing(start, *flownPoint(start, 0, 0, -50)), 270, 1e-3);
  // 30 m north and 40 m east make 50 m by Pythagoras; the tolerance is wider because the legs are
  // flown one after the other on a curved earth.
  const std::optional<common::GeoPoint> both = flownPoint(start, 30, 0, 40);
  EXPECT_NEAR(common::geodesicDistance(start, *both), 50, 0.01);
  EXPECT_EQ(flownPoint(start, 0, 0, 0), std::nullopt);
  // A start that is not a number gives no point, so it cannot spread into the position.
  EXPECT_EQ(flownPoint({std::nan(""), 8}, 10, 0, 0), std::nullopt);
}

TEST(AerialFlightStepTest, AFlightIsCommittedOnTheWayAfterSixHundredMetres) {
  // Sport at 21 m/s with the stick fully forward and sideways: about 1.48 m a tick.
  double flown = 0;
  int ticks = 0;
  while (!flightCommitDue(flown)) {
    // The two inputs are not normalised together, so flying diagonally covers √2 times the
    // distance of flying straight: 1.05 m on both axes, 1.48 m in all.
    const FlightStep step = *flightStep({.forward = 1, .right = 1}, {}, {21, 8, 6, 200}, 0, 120, 0.05);
    flown += movedDistance(step.forwardM, step.strafeM);
    ++ticks;
  }
  EXPECT_EQ(ticks, 405);  // 600 / (1.05 × √2) = 404.06
  EXPECT_FALSE(flightCommitDue(599.999));
  EXPECT_TRUE(flightCommitDue(600));
  EXPECT_EQ(movedDistance(3, -4), 5);
}

TEST(AerialFlightStepTest, TheEyeOffsetIsTheGeodesicSplitIntoEastAndNorth) {
  const common::GeoPoint origin{47.0, 8.0};
  const common::GeoPoint pin = common::destinationPoint(origin, 1000, 30);
  const EyeOffset offset = eyeOffsetFor(origin, pin);
  // East takes the sine because bearings run clockwise from north: 1000 m at 30 degrees is 500 m
  // east and 866 m north.
  EXPECT_NEAR(offset.eastM, 1000 * std::sin(30 * M_PI / 180), 1e-4);
  EXPECT_NEAR(offset.northM, 1000 * std::cos(30 * M_PI / 180), 1e-4);
  const EyeOffset west = eyeOffsetFor(origin, common::destinationPoint(origin, 200, 270));
  EXPECT_NEAR(west.eastM, -200, 1e-4);
  EXPECT_NEAR(west.northM, 0, 1e-4);
}

TEST(AerialReadoutTest, EachStickShowsItsLargestPartAsASpeedOrATurnRate) {
  const FlightSpeeds normal = flightSpeedsFor(AerialFlightGear::normal, {}, 1);
  const AerialExpo expo{.horizontal = 0.4, .vertical = 0.4, .yaw = 0.75};
  struct Case {
    const char* what;
    StickVector stick;
    bool left;
    StickReadout readout;
  };
  // Speeds are shown in km/h, 6 × 3.6 = 21.6. Half yaw gives 0.21875 × 75 = 16.4, which is rounded
  // to 16. The sign is dropped, so descending also reads as a positive speed, and the last two
  // rows fix what a tie shows.
  for (const Case& c : {
           Case{"climb at 6 m/s", {0, 1}, true, {StickReadoutKind::speedKmh, 21.6}},
           Case{"descend at 6 m/s", {0, -1}, true, {StickReadoutKind::speedKmh, 21.6}},
           Case{"half yaw with expo 0.75: 16.4", {0.5, 0}, true, {StickReadoutKind::yawDegPerSecond, 16}},
           Case{"full forward", {0, 1}, false, {StickReadoutKind::speedKmh, 54}},
           Case{"forward equal to sideways: horizontal", {1, 1}, false, {StickReadoutKind::speedKmh, 54}},
           Case{"yaw equal to climb: vertical", {1, 1}, true, {StickReadoutKind::speedKmh, 21.6}},
       }) {
    const StickReadout readout = stickReadout(c.stick, c.left, AerialStickMode::mode2, expo, normal);
    EXPECT_EQ(readout.kind, c.readout.kind) << c.what;
    EXPECT_NEAR(readout.value, c.readout.value, 1e-9) << c.what;
  }
  // The sport gear descends slower than it climbs.
  const FlightSpeeds sport = flightSpeedsFor(AerialFlightGear::sport, {}, 1);
  EXPECT_NEAR(stickReadout({0, -1}, true, AerialStickMode::mode2, expo, sport).value, 21.6, 1e-9);
  EXPECT_NEAR(stickReadout({0, 1}, true, AerialStickMode::mode2, expo, sport).value, 28.8, 1e-9);
  // In mode1 the right stick climbs.
  EXPECT_NEAR(stickReadout({0, 1}, false, AerialStickMode::mode1, expo, normal).value, 21.6, 1e-9);
}

TEST(AerialOverlayTest, TheSticksMoveInFromTheEdgesOnAWideOverlay) {
  struct Case {
    double width;
    double margin;
  };
  // The margin is half of the width beyond 416, capped at 76: 500 gives 42, and 600 would give 92
  // but stops at 76.
  for (const Case& c : {Case{600, 76}, Case{568, 76}, Case{500, 42}, Case{417, 0.5}, Case{416, 0}, Case{400, 0}}) {
    EXPECT_EQ(stickSideMargin(c.width), c.margin) << c.width;
  }
  // The padding is 6 more than the margin at this width, yet it is zero where there is no margin.
  EXPECT_EQ(stickPadding(600, true), (StickPadding{.left = 82}));
  EXPECT_EQ(stickPadding(600, false), (StickPadding{.right = 82}));
  EXPECT_EQ(stickPadding(400, true), StickPadding{});
  EXPECT_EQ(stickPadding(400, false), StickPadding{});
}

TEST(AerialFlightReleaseTest, TheFlightEndsTwoHundredSixtyMillisecondsAfterTheSticksRest) {
  FlightRelease release;
  release.sticksChanged(true, 0);
  EXPECT_FALSE(release.due(10000));
  release.sticksChanged(false, 1000);
  EXPECT_FALSE(release.due(1259));
  EXPECT_TRUE(release.due(1260));
  // due() uses up the ending when it returns true, so a caller that polls on every tick ends the
  // flight a single time.
  EXPECT_FALSE(release.due(1300));  // once

  // A stick moved again within the wait: no end; resting again restarts it.
  release.sticksChanged(false, 2000);
  release.sticksChanged(true, 2200);
  // Moving the stick at 2200 cancelled the end planned for 2260; the new rest at 2400 sets it to
  // 2660.
  EXPECT_FALSE(release.due(2300));
  release.sticksChanged(false, 2400);
  EXPECT_FALSE(release.due(2659));
  EXPECT_TRUE(release.due(2660));
}

TEST(AerialGearToastTest, TheToastShowsFourteenHundredMillisecondsAfterTheLastChange) {
  GearToast toast;
  EXPECT_EQ(toast.gear(0), std::nullopt);
  EXPECT_EQ(toast.opacity(0), 0);
  toast.show(AerialFlightGear::sport, 1000);
  EXPECT_EQ(toast.opacity(1000), 0);
  // The toast fades in over 90 ms, so it is half visible after 45.
  EXPECT_NEAR(toast.opacity(1045), 0.5, 1e-12);
  EXPECT_EQ(toast.opacity(1090), 1);
  // A second change within the time keeps the toast up until 1400 ms after it.
  toast.show(AerialFlightGear::cine, 2000);
  EXPECT_EQ(toast.opacity(2000), 1);
  // 2399 lies within the first change's 1400 ms too, but the gear is already the newer one.
  EXPECT_EQ(toast.gear(2399), AerialFlightGear::cine);
  EXPECT_EQ(toast.gear(3399), AerialFlightGear::cine);
  EXPECT_EQ(toast.gear(3400), std::nullopt);
  // The gear is gone from 3400, while the opacity goes on falling for 260 ms: half at 3530, zero
  // at 3660. A caller that draws the fade has to remember the last gear itself.
  EXPECT_NEAR(toast.opacity(3530), 0.5, 1e-12);
  EXPECT_EQ(toast.opacity(3660), 0);
}

}  // namespace
}  // namespace orvane::viewfinder
