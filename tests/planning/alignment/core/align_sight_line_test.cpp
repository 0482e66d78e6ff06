#include "planning/alignment/core/align_sight_line.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "common/geo/geodesy.h"
#include "common/geo/local_frames.h"

namespace orvane::planning {
namespace {

constexpr double kRadToDeg = 180.0 / std::numbers::pi;

TEST(AlignSightLineTest, RefractionLiftFollowsTheDistance) {
  // 0.13 x 10 km over the Earth's diameter, in radians.
  EXPECT_NEAR(terrestrialRefractionLift(10'000), 0.13 * 10'000 / 12'756'274.0 * kRadToDeg, 1e-12);
  EXPECT_NEAR(terrestrialRefractionLift(10'000), 0.0058, 0.0001);
  EXPECT_EQ(terrestrialRefractionLift(0), 0.0);
}

struct SightCase {
  const char* name;
  common::GeoPoint camera;
  double eye;  // metres above the ellipsoid
  common::GeoPoint target;
  double top;
  double bearing;   // degrees, expected
  double distance;  // metres, expected
  double tolerance; // metres
};

TEST(AlignSightLineTest, KnownPointsGiveBearingDistanceAndApparentElevation) {
  const SightCase cases[] = {
      // One minute of latitude due north on the equator: 1842.9 m.
      {"north on the equator", {0.0, 0.0}, 0, {1.0 / 60, 0.0}, 0, 0.0, 1842.90, 0.05},
      // One degree of longitude due east on the equator: 111319.49 m.
      {"east on the equator", {0.0, 0.0}, 10, {0.0, 1.0}, 10, 90.0, 111'319.49, 0.05},
      // Due south in the Alps, a 1000 m rise over about 10 km.
      {"south uphill", {46.1, 8.0}, 500, {46.01, 8.0}, 1500, 180.0, 10'005.0, 10},
  };
  for (const SightCase& c : cases) {
    SCOPED_TRACE(c.name);
    const AlignSightLine line = alignSightLine(c.camera, c.eye, c.target, c.top);
    EXPECT_NEAR(line.bearing, c.bearing, 1e-6);
    EXPECT_NEAR(line.distance, c.distance, c.tolerance);
    const double geometric = common::elevationAngleBetween(c.camera, c.target, c.eye, c.top);
    EXPECT_NEAR(line.elevation - geometric, terrestrialRefractionLift(line.distance), 1e-12);
  }
}

TEST(AlignSightLineTest, EarthCurvatureLowersAFarTargetOfEqualHeight) {
  // Two eyes at the same height 111 km apart: the far one sinks by d / 2R
  // (about 0.5 degree) less the refraction lift.
  const AlignSightLine line = alignSightLine({0.0, 0.0}, 10, {0.0, 1.0}, 10);
  const double sink = line.distance / 12'756'274.0 * kRadToDeg;
  EXPECT_NEAR(line.elevation, -sink + terrestrialRefractionLift(line.distance), 0.01);
  EXPECT_LT(line.elevation, -0.4);
  // Raised 1000 m over 10 km, the top stands at about atan(0.1).
  const AlignSightLine up = alignSightLine({46.1, 8.0}, 500, {46.01, 8.0}, 1500);
  EXPECT_NEAR(up.elevation, std::atan(1000 / up.distance) * kRadToDeg, 0.1);
}

TEST(AlignSightLineTest, VerticalOffsetStaysWithinHalfTheFrame) {
  // A 50 mm lens on 24 mm (landscape) sees 13.5 degrees either side.
  const double half = std::atan(12.0 / 50.0) * kRadToDeg;
  EXPECT_NEAR(half, 13.5, 0.05);
  EXPECT_EQ(verticalOffsetInFrame(16.0, 2.0, half), std::nullopt);  // 14 degrees up
  EXPECT_NEAR(verticalOffsetInFrame(12.0, 2.0, half).value(), 10.0, 1e-12);
  EXPECT_NEAR(verticalOffsetInFrame(-11.0, 2.0, half).value(), -13.0, 1e-12);
  EXPECT_EQ(verticalOffsetInFrame(NAN, 2.0, half), std::nullopt);
}

TEST(AlignSightLineTest, DirectionKeepsTheTargetsPlaceInTheFrame) {
  const struct {
    double bearing, relativeAim, direction;
  } cases[] = {{100, 5, 95}, {2, 5, 357}, {359, -5, 4}, {180, 0, 180}, {0, -180, 180}};
  for (const auto& c : cases) {
    EXPECT_NEAR(directionKeepingAim(c.bearing, c.relativeAim), c.direction, 1e-9) << c.bearing << " " << c.relativeAim;
  }
}

TEST(AlignSightLineTest, TheWindowKeepsItsPartAboveTheHorizon) {
  const struct {
    double horizon;
    std::optional<AltitudeWindow> window;
  } cases[] = {
      {2.5, AltitudeWindow{2.75, 0.25}},  // the lower part hidden
      {0.5, AltitudeWindow{2.0, 1.0}},    // all of it clear
      {3.0, std::nullopt},                // the horizon at the top
      {4.0, std::nullopt},
      {NAN, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(windowAboveHorizon({2.0, 1.0}, c.horizon), c.window) << c.horizon;
  }
}

}  // namespace
}  // namespace orvane::planning
