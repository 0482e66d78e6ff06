#include "viewfinder/page/core/sky_rotation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace orvane::viewfinder {
namespace {

void expectDirection(const SkyDirection& actual, const SkyDirection& expected, const char* name) {
  EXPECT_NEAR(actual.altitude, expected.altitude, 1e-9) << name;
  if (std::abs(expected.altitude) < 89.9) {
    EXPECT_NEAR(std::remainder(actual.azimuth - expected.azimuth, 360.0), 0, 1e-9) << name;
  }
}

TEST(SkyRotation, TurnBetweenDirectionsCarriesTheFirstOntoTheSecond) {
  struct Case {
    const char* name;
    SkyDirection from, to;
  } cases[] = {
      {"east to south on the horizon", {90, 0}, {180, 0}},
      {"up and across north", {350, 5}, {10, 30}},
      {"down and the long way folded", {20, 40}, {250, -10}},
      {"altitude only", {123, -20}, {123, 60}},
  };
  for (const Case& c : cases) {
    const SkyRotation r = rotationBetweenDirections(c.from, c.to);
    expectDirection(rotateSkyDirection(r, c.from), c.to, c.name);
    expectDirection(unrotateSkyDirection(r, c.to), c.from, c.name);
    // A proper rotation: R R^T = I, determinant 1.
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) {
        double dot = 0;
        for (int k = 0; k < 3; ++k) dot += r[i * 3 + k] * r[j * 3 + k];
        EXPECT_NEAR(dot, i == j ? 1 : 0, 1e-12) << c.name;
      }
    }
    const double det =
        r[0] * (r[4] * r[8] - r[5] * r[7]) - r[1] * (r[3] * r[8] - r[5] * r[6]) + r[2] * (r[3] * r[7] - r[4] * r[6]);
    EXPECT_NEAR(det, 1, 1e-12) << c.name;
  }
}

TEST(SkyRotation, TiltsBeforeItTurns) {
  // North raised 45 degrees, then turned 90 east: the zenith first leans
  // south by 45 degrees and is then turned to the west (worked by hand).
  const SkyRotation r = rotationBetweenDirections({0, 0}, {90, 45});
  expectDirection(rotateSkyDirection(r, {0, 90}), {270, 45}, "zenith");
  expectDirection(rotateSkyDirection(r, {90, 0}), {180, 0}, "east, on the tilt's axis, only turned");
}

TEST(SkyRotation, ComposedTurnsApplyInOrderAndMeasureTheirAngle) {
  const SkyRotation tilt = rotationBetweenDirections({0, 0}, {0, 30});
  const SkyRotation turn = rotationBetweenDirections({0, 0}, {90, 0});
  const SkyDirection d{0, 0};
  expectDirection(rotateSkyDirection(composeSkyRotation(tilt, turn), d),
                  rotateSkyDirection(turn, rotateSkyDirection(tilt, d)), "tilt, then turn");
  expectDirection(rotateSkyDirection(composeSkyRotation(tilt, turn), d), {90, 30}, "north up 30, then east");
  expectDirection(rotateSkyDirection(composeSkyRotation(turn, tilt), d), {90, 0}, "east is on the tilt's axis");

  EXPECT_NEAR(skyRotationAngleDegrees(kIdentitySkyRotation), 0, 1e-12);
  EXPECT_NEAR(skyRotationAngleDegrees(tilt), 30, 1e-9);
  EXPECT_NEAR(skyRotationAngleDegrees(rotationBetweenDirections({10, 0}, {190.5, 0})), 179.5, 1e-9);
  EXPECT_NEAR(skyRotationAngleDegrees(rotationBetweenDirections({10, 0}, {10.005, 0})), 0.005, 1e-6);
}

TEST(SkyRotation, AxisAngleTurnsCounterClockwiseSeenFromTheAxis) {
  // A quarter turn about the zenith seen from above takes east to north;
  // about east, north goes up; about north, up goes east (by hand).
  struct Case {
    const char* name;
    common::Vec3 axis, from, to;
  } cases[] = {
      {"about up", {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
      {"about east", {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
      {"about north", {0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
  };
  for (const Case& c : cases) {
    const SkyRotation r = axisAngleMatrix(c.axis[0], c.axis[1], c.axis[2], std::numbers::pi / 2);
    const common::Vec3 to = common::multiplyMatrix3Vector(r, c.from, false);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(to[i], c.to[i], 1e-12) << c.name;
  }
}

TEST(SkyRotation, DragRotationsOfTheEdgeCases) {
  // A pure turn of 30 degrees about the vertical: the altitude stays.
  const SkyRotation turn = rotationBetweenDirections({90, 10}, {120, 10});
  expectDirection(rotateSkyDirection(turn, {90, 10}), {120, 10}, "turned");
  expectDirection(rotateSkyDirection(turn, {0, 90}), {0, 90}, "the zenith stays");
  EXPECT_NEAR(skyRotationAngleDegrees(turn), 30, 1e-9);

  // The north horizon point raised to 30; east and west stay put.
  const SkyRotation raise = rotationBetweenDirections({0, 0}, {0, 30});
  expectDirection(rotateSkyDirection(raise, {0, 0}), {0, 30}, "north raised");
  expectDirection(rotateSkyDirection(raise, {90, 0}), {90, 0}, "east stays");
  expectDirection(rotateSkyDirection(raise, {270, 0}), {270, 0}, "west stays");

  // From 350 to 10 the short way round: 20 degrees, carrying 350 onto 10.
  const SkyRotation across = rotationBetweenDirections({350, 0}, {10, 0});
  EXPECT_NEAR(skyRotationAngleDegrees(across), 20, 1e-9);
  expectDirection(rotateSkyDirection(across, {80, 0}), {100, 0}, "east turned by 20");

  // The identity on either side gives the other rotation back.
  for (const SkyRotation& r : {turn, raise, across}) {
    for (const SkyRotation& composed :
         {composeSkyRotation(kIdentitySkyRotation, r), composeSkyRotation(r, kIdentitySkyRotation)}) {
      for (int i = 0; i < 9; ++i) EXPECT_DOUBLE_EQ(composed[i], r[i]);
    }
  }
}

}  // namespace
}  // namespace orvane::viewfinder
