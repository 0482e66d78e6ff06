#include "base/angle_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace orvane::base {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(AngleMath, NormalisersKeepTheirOwnRanges) {
  struct Case {
    double in;
    double zeroTo360;    // [0, 360)
    double halfTurns;    // (-180, 180]
  };
  const Case cases[] = {
      {-30, 330, -30},         {720, 0, 0},       {359.5, 359.5, -0.5}, {-720.5, 359.5, -0.5},
      {180, 180, 180},         {540, 180, 180},   {-180, 180, 180},     {190, 190, -170},
      {-1e-20, 0, -1e-20},     {0, 0, 0},         {1e-300, 1e-300, 1e-300},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(normalizeDegrees(c.in), c.zeroTo360) << c.in;
    EXPECT_EQ(normalizeDegreesSigned(c.in), c.halfTurns) << c.in;
  }
  // A tiny negative angle plus a turn rounds up to 360 itself, which is out of range.
  EXPECT_LT(normalizeDegrees(-1e-14), 360);
  // Angles in range come back bit for bit.
  EXPECT_EQ(normalizeDegrees(0.1 + 0.2), 0.1 + 0.2);
  EXPECT_EQ(normalizeDegreesSigned(-179.99999999999997), -179.99999999999997);
}

TEST(AngleMath, NonFiniteAnglesGiveNaN) {
  for (const double in : {kNaN, kInfinity, -kInfinity}) {
    EXPECT_TRUE(std::isnan(normalizeDegrees(in))) << in;
    EXPECT_TRUE(std::isnan(normalizeDegreesSigned(in))) << in;
    EXPECT_TRUE(std::isnan(angleDiffDeg(in, 0))) << in;
  }
}

TEST(AngleMath, SignedDifferenceKeepsAHalfTurnNegative) {
  EXPECT_EQ(angleDiffDeg(10, 350), 20);
  EXPECT_EQ(angleDiffDeg(350, 10), -20);
  EXPECT_EQ(angleDiffDeg(180, 0), -180);
  EXPECT_EQ(floorModulo(-7, 3), 2);
  EXPECT_EQ(floorModulo(7, 3), 1);
}

TEST(AngleMath, DegreeTrigonometryAndConstants) {
  EXPECT_DOUBLE_EQ(sinDegrees(30), 0.5);
  EXPECT_DOUBLE_EQ(cosDegrees(60), 0.5);
  EXPECT_DOUBLE_EQ(tanDegrees(45), 1.0);
  EXPECT_DOUBLE_EQ(atanDegrees(1.0), 45.0);
  EXPECT_EQ(toDegrees(toRadians(90)), 90);
  EXPECT_EQ(kTwoPi, 2 * kPi);
  // The astronomy tables were built with these factors: a change here moves every position.
  EXPECT_EQ(kDegreesToRadians, 0.017453292519943295);
  EXPECT_EQ(kRadiansToDegrees, 57.29577951308232);
  EXPECT_EQ(kArcsecondsToRadians, 4.84813681109536e-6);
  EXPECT_EQ(kArcsecondsPerRadian, 206264.80624709636);
}

}  // namespace
}  // namespace orvane::base
