#include "base/local_vector.h"

#include <gtest/gtest.h>

#include <cmath>

#include "base/angle_math.h"

namespace orvane::base {
namespace {

void expectNear(const LocalVector& actual, const LocalVector& expected, double tolerance = 1e-15) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(LocalVector, FromAzimuthElevationAndBack) {
  struct Case {
    double azimuth, elevation;
    LocalVector expected;
  };
  const Case cases[] = {
      {90, 0, {1, 0, 0}},
      {0, 90, {0, 0, 1}},
      {123, 90, {0, 0, 1}},
      {180, -30, {0, -std::cos(toRadians(30)), -0.5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.azimuth << " " << c.elevation);
    expectNear(LocalVector::fromAzimuthElevation(c.azimuth, c.elevation), c.expected);
  }
  const LocalVector east = LocalVector::fromAzimuthElevation(90, 0);
  EXPECT_DOUBLE_EQ(directionAzimuth(east), 90);
  EXPECT_DOUBLE_EQ(directionElevation(east), 0);
  EXPECT_EQ(directionAzimuth({0, -1, 0}), 180);
  EXPECT_EQ(directionAzimuth({-1, 0, 0}), 270);
  EXPECT_EQ(directionElevation({0, 0, 0}), 0);
  EXPECT_EQ(directionElevation({0, 0, 5}), 90);
}

TEST(LocalVector, DotAndCrossProducts) {
  EXPECT_EQ(crossProduct({1, 0, 0}, {0, 1, 0}), (LocalVector{0, 0, 1}));
  EXPECT_EQ(crossProduct({0, 1, 0}, {1, 0, 0}), (LocalVector{0, 0, -1}));
  EXPECT_EQ(crossProduct({1, 2, 3}, {4, 5, 6}), (LocalVector{-3, 6, -3}));
  EXPECT_EQ((LocalVector{1, 2, 3}).dot({4, -5, 6}), 12);
}

}  // namespace
}  // namespace orvane::base
