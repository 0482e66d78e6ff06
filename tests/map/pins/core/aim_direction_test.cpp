/*
 * Checks the arithmetic behind an azimuth tape: wrapping angles, naming bearings, and turning
 * taps, drags and flings into degrees. Four pixels make one degree throughout, and results of taps
 * and drags are wrapped into one turn.
 */
#include "map/pins/core/aim_direction.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orvane::map {
namespace {

TEST(AimDirection, WrapsIntoOneTurn) {
  const struct {
    double in, out;
  } cases[] = {{-30, 330}, {725, 5}, {0, 0}, {360, 0}, {-360, 0}, {359.5, 359.5}, {-1e-15, 0}};
  for (const auto& c : cases) {
    const double wrapped = wrapAngle360(c.in);
    EXPECT_NEAR(wrapped, c.out, 1e-9) << c.in;
    // Needed for -1e-15: adding 360 to it rounds to exactly 360.0 in a double, which must still
    // come out as 0.
    EXPECT_LT(wrapped, 360.0) << c.in;
  }
}

TEST(AimDirection, BearingTextRoundsDegreesAndNamesThePoint) {
  const struct {
    double degrees;
    const char* text;
  } cases[] = {{359.6, "360° N"}, {22.4, "22° N"}, {22.6, "23° NE"}, {-30, "330° NW"},
               {180, "180° S"},   {725, "5° N"},   {247.5, "248° W"}};
  for (const auto& c : cases) EXPECT_EQ(formatBearing(c.degrees), c.text) << c.degrees;
  EXPECT_EQ(compassPoint(90), "E");
  EXPECT_EQ(compassPoint(135), "SE");
}

TEST(AimDirection, TapsTurnByAQuarterDegreePerPixelOutsideTheCentre) {
  // 42 pixels are the first that count as a tap beside the centre: 100 + 42 / 4 = 110.5. Further
  // down, 355 + 100 / 4 = 380 wraps to 20.
  EXPECT_NEAR(*aimTapeTapValue(100, 42), 110.5, 1e-9);
  EXPECT_NEAR(*aimTapeTapValue(100, -42), 89.5, 1e-9);
  EXPECT_FALSE(aimTapeTapValue(100, 41));
  EXPECT_FALSE(aimTapeTapValue(100, -41.9));
  EXPECT_NEAR(*aimTapeTapValue(355, 100), 20, 1e-9);
}

TEST(AimDirection, DraggingRightLowersTheAzimuth) {
  EXPECT_NEAR(aimTapeDragValue(10, 8), 8, 1e-9);
  EXPECT_NEAR(aimTapeDragValue(1, 8), 359, 1e-9);
  EXPECT_NEAR(aimTapeDragValue(359, -8), 1, 1e-9);
}

// Speed is minus a quarter of the pixel speed, so 400 gives -100. Releases under 50 pixels per
// second and NaN give no fling.
TEST(AimDirection, FlingSpeedIsClampedAndSlowReleasesDoNotFling) {
  EXPECT_DOUBLE_EQ(*aimTapeFlingSpeed(-4000), 720);  // 1000 clamped
  EXPECT_DOUBLE_EQ(*aimTapeFlingSpeed(4000), -720);
  EXPECT_DOUBLE_EQ(*aimTapeFlingSpeed(400), -100);
  EXPECT_DOUBLE_EQ(*aimTapeFlingSpeed(-50), 12.5);
  EXPECT_FALSE(aimTapeFlingSpeed(49.9));
  EXPECT_FALSE(aimTapeFlingSpeed(0));
  EXPECT_FALSE(aimTapeFlingSpeed(NAN));
}

TEST(AimDirection, FrictionSlowsTowardsItsRestingPlace) {
  const FrictionSimulation sim(kAimTapeFlingDrag, 10, 720);
  EXPECT_DOUBLE_EQ(sim.position(0), 10);
  EXPECT_DOUBLE_EQ(sim.velocity(0), 720);
  // After one second the speed has dropped to the drag coefficient's share.
  EXPECT_NEAR(sim.velocity(1), 720 * 0.135, 1e-9);
  EXPECT_GT(sim.position(1), sim.position(0.5));
  // The divisor is -ln(0.135). The result, about 369.55, is not wrapped by the simulation.
  EXPECT_NEAR(sim.finalPosition(), 10 + 720 / 2.00248050, 1e-3);
  EXPECT_FALSE(sim.isDone(1));
  EXPECT_TRUE(sim.isDone(10));
  EXPECT_NEAR(sim.position(10), sim.finalPosition(), 1e-3);
}

}  // namespace
}  // namespace orvane::map
