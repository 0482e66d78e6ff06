/*
 * Checks how the yearly sweep of rising and setting azimuths becomes screen polylines along the
 * horizon. Each test passes buildSweepPaths a small projector with simple arithmetic, so expected
 * pixels can be worked out by hand, together with tracks of crossings. A crossing is sampled about
 * once per degree, each sample is projected and shifted off the horizon, and the line is cut where
 * samples are hidden or jump. Crossings without days or without a drawable line yield no arc.
 */
#include "viewfinder/scene/core/sweep_paths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace orvane::viewfinder {
namespace {

using common::PlanePoint;

// A flat strip of sky: 10 px per degree of azimuth from `leftAzimuth`, the
// horizon at y = 300 with altitude going up the screen at 10 px per degree;
// directions more than `halfWidth` degrees from the centre are off the view.
SweepProjector flatView(double leftAzimuth, double halfWidth = 180) {
  // std::fmod keeps the sign of its first argument, so 360 is added and the remainder taken again
  // to land in 0 .. 360. With the left edge at 180, azimuth 10 gives −170, then 190, so x = 1900.
  return [=](double azimuth, double altitude) -> std::optional<PlanePoint> {
    const double offset = std::fmod(std::fmod(azimuth - leftAzimuth, 360) + 360, 360);
    if (std::abs(offset - 180) > halfWidth) return std::nullopt;
    return PlanePoint{offset * 10, 300 - altitude * 10};
  };
}

// A track with a single rising crossing, so its arc is a sunrise or a moonrise. The count must be
// above zero for it to be drawn.
SweepTrack track(SweepBody body, double start, double end, int count = 30) {
  return {body, {{body, SweepDirection::rising, start, end, count}}};
}

TEST(SweepPaths, TheSunsArcRunsAboveTheHorizonAndTheMoonsBelowAboutOnePointPerDegree) {
  // The sun's span of 60° gives 60 steps and 61 points, the moon's 10° gives 11. The horizon is at
  // y = 300, so 297 and 303 are 3 px above and below it, which keeps the two bodies' arcs apart
  // where they overlap.
  const std::vector<RiseSetArc> arcs =
      buildSweepPaths(flatView(0), {track(SweepBody::sun, 60, 120), track(SweepBody::moon, 240, 250)}, 3600, 900);
  ASSERT_EQ(arcs.size(), 2u);
  EXPECT_EQ(arcs[0].kind, SweepArcKind::sunrise);
  EXPECT_EQ(arcs[0].colour, 0xFFFFB71Du);
  ASSERT_EQ(arcs[0].polylines.size(), 1u);
  ASSERT_EQ(arcs[0].polylines[0].size(), 61u);
  EXPECT_EQ(arcs[0].polylines[0].front(), (PlanePoint{600, 297}));
  EXPECT_EQ(arcs[0].polylines[0].back(), (PlanePoint{1200, 297}));
  EXPECT_EQ(arcs[1].kind, SweepArcKind::moonrise);
  ASSERT_EQ(arcs[1].polylines.size(), 1u);
  EXPECT_EQ(arcs[1].polylines[0].size(), 11u);
  EXPECT_EQ(arcs[1].polylines[0].front(), (PlanePoint{2400, 303}));
}

TEST(SweepPaths, KindsColoursAndCrossingsWithoutDays) {
  SweepTrack sun{
      SweepBody::sun,
      {{SweepBody::sun, SweepDirection::rising, 60, 120, 0}, {SweepBody::sun, SweepDirection::setting, 240, 300, 5}}};
  SweepTrack moon{
      SweepBody::moon,
      {{SweepBody::moon, SweepDirection::rising, 50, 130, 5}, {SweepBody::moon, SweepDirection::setting, 230, 310, 5}}};
  // Arcs come out in the order of the tracks and their crossings. The sunrise has a count of 0, so
  // the sunset moves up to first place.
  const std::vector<RiseSetArc> arcs = buildSweepPaths(flatView(0), {sun, moon}, 3600, 900);
  ASSERT_EQ(arcs.size(), 3u) << "a crossing without days is not drawn";
  const struct {
    SweepArcKind kind;
    std::uint32_t colour;
  } expected[] = {
      {SweepArcKind::sunset, 0xFFE67903}, {SweepArcKind::moonrise, 0xFF7EBCFC}, {SweepArcKind::moonset, 0xFF0071FC}};
  for (std::size_t i = 0; i < arcs.size(); ++i) {
    EXPECT_EQ(arcs[i].kind, expected[i].kind) << i;
    EXPECT_EQ(arcs[i].colour, expected[i].colour) << i;
  }
  // No sunrise arc was built above, so its colour is asked for directly.
  EXPECT_EQ(riseSetColour(SweepArcKind::sunrise), 0xFFFFB71Du);
}

// Plain subtraction from 350 to 10 would give −340 and run round the south; the short way is +20.
// A span of zero still gets two steps, hence three points in one place.
TEST(SweepPaths, ASweepThroughNorthTakesTheShortWayAndAPointSweepKeepsThreePoints) {
  // Centred on north: 350 is at x 1700, 10 at x 1900.
  std::vector<RiseSetArc> arcs = buildSweepPaths(flatView(180), {track(SweepBody::sun, 350, 10)}, 3600, 900);
  ASSERT_EQ(arcs.size(), 1u);
  ASSERT_EQ(arcs[0].polylines.size(), 1u);
  EXPECT_EQ(arcs[0].polylines[0].size(), 21u) << "span 20, 20 steps";
  EXPECT_NEAR(arcs[0].polylines[0].front().x, 1700, 1e-9);
  EXPECT_NEAR(arcs[0].polylines[0].back().x, 1900, 1e-9);

  arcs = buildSweepPaths(flatView(0), {track(SweepBody::sun, 90, 90)}, 3600, 900);
  ASSERT_EQ(arcs.size(), 1u);
  ASSERT_EQ(arcs[0].polylines[0].size(), 3u);
  EXPECT_EQ(arcs[0].polylines[0][0], arcs[0].polylines[0][2]);
}

// The visible offsets are 80 to 280, both included. The first track keeps 270 .. 280, which is 11
// points; the second shows just its start at 280, and a single point makes no line, so its whole
// arc goes.
TEST(SweepPaths, ArcsSplitWhereTheHorizonLeavesTheViewOrJumps) {
  // The view shows 100° either side of south: 270..300 runs out at 280.
  std::vector<RiseSetArc> arcs =
      buildSweepPaths(flatView(0, 100), {track(SweepBody::sun, 270, 300), track(SweepBody::sun, 280, 285)}, 3600, 900);
  ASSERT_EQ(arcs.size(), 1u) << "one visible point alone is dropped";
  ASSERT_EQ(arcs[0].polylines.size(), 1u);
  EXPECT_EQ(arcs[0].polylines[0].size(), 11u);

  // Across the seam at azimuth 0 the screen jumps from x 3590 to 0.
  arcs = buildSweepPaths(flatView(0), {track(SweepBody::moon, 355, 5)}, 3600, 900);
  ASSERT_EQ(arcs.size(), 1u);
  ASSERT_EQ(arcs[0].polylines.size(), 2u);
  // The 11 samples divide into 355 .. 359 before the seam and 0 .. 5 after it. Joined, they would
  // draw a line right across the screen.
  EXPECT_EQ(arcs[0].polylines[0].size(), 5u);
  EXPECT_EQ(arcs[0].polylines[1].size(), 6u);
}

TEST(SweepPaths, TheOffsetFollowsTheProjectionsUpward) {
  // A view turned a quarter: altitude grows to the right.
  const SweepProjector turned = [](double azimuth, double altitude) -> std::optional<PlanePoint> {
    return PlanePoint{400 + altitude * 10, azimuth * 10};
  };
  const std::vector<RiseSetArc> arcs = buildSweepPaths(turned, {track(SweepBody::sun, 10, 12)}, 800, 3600);
  ASSERT_EQ(arcs.size(), 1u);
  // The horizon at azimuth 10 is (400, 100). Up is to the right here, so the 3 px go into x, and a
  // shift fixed to screen y would give (400, 97) instead.
  EXPECT_EQ(arcs[0].polylines[0].front(), (PlanePoint{403, 100}));
}

}  // namespace
}  // namespace orvane::viewfinder
