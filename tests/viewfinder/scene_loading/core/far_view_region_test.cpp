#include "viewfinder/scene_loading/core/far_view_region.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

namespace orvane::viewfinder {
namespace {

constexpr double kRadian = std::numbers::pi / 180;

// A level view from the ground at 47 N 8 E through a vertical field of view
// (degrees) on a viewport of the given aspect.
FarViewInputs levelView(double fovDegrees, double width = 1600, double height = 900) {
  return {.fieldOfView = fovDegrees * kRadian,
          .viewport = {width, height},
          .originLatitude = 47,
          .originLongitude = 8,
          .eyeAltitude = 0};
}

TEST(FarViewRegionTest, HalfAngleAndRadiusOfNarrowLevelViews) {
  struct Case {
    std::string name;
    FarViewInputs in;
    std::optional<double> halfAngle;
    double radius;
  };
  FarViewInputs high = levelView(2, 1500, 1000);
  high.eyeAltitude = 1000;
  FarViewInputs noHeight = levelView(4, 1600, 0);
  FarViewInputs zoomed = levelView(4);
  zoomed.fieldOfViewScale = 2;
  FarViewInputs unscaled = levelView(4);
  unscaled.fieldOfViewScale = 0;
  // A narrow viewport keeps the wedge narrow while a 40 degree lens draws
  // the horizon in to 40 km.
  const FarViewInputs slit = levelView(40, 100, 1000);
  const std::vector<Case> cases{
      // h = atan(tan 2 deg x 16/9) = 0.0620, + 0.035; horizon 172624 m, field 82473 m.
      {"4 degrees 16:9", levelView(4), 0.0970, 97656.25},
      {"10 degrees 16:9", levelView(10), 0.1893, 50000},
      {"eye at 1000 m, 2 degrees 3:2", high, std::nullopt, 120000},
      {"no viewport height", noHeight, 0.2, 40000},
      // atan(tan 2 deg x 2 x 16/9) = 0.1235, + 0.035; field 50463 m.
      {"zoom widens", zoomed, 0.1585, 62500},
      {"no zoom counts as 1", unscaled, 0.0970, 97656.25},
      {"40 degrees on a slit", slit, 0.0714, 40000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.halfAngle) EXPECT_NEAR(farViewHalfAngle(c.in), *c.halfAngle, 5e-5);
    EXPECT_DOUBLE_EQ(farViewRadius(c.in), c.radius);
  }
}

TEST(FarViewRegionTest, PitchWidensTheHalfAngleUpToTheCosineFloor) {
  FarViewInputs in = levelView(4);
  const double level = farViewHalfAngle(in) - 0.035;
  in.pitch = 0.5;
  EXPECT_NEAR(farViewHalfAngle(in), level / std::cos(0.5) + 0.035, 1e-12);
  in.pitch = -1.2;  // cos 1.2 = 0.36, held at 0.65
  EXPECT_NEAR(farViewHalfAngle(in), level / 0.65 + 0.035, 1e-12);
}

TEST(FarViewRegionTest, AScenePinBeyond40KmReachesTheRadiusFurther) {
  struct Case {
    std::optional<double> pinDistance;
    double radius;
  };
  // The 10 degree view alone reaches 50000 m; r = max(r, 1.1 D + 5000).
  const std::vector<Case> cases{
      {std::nullopt, 50000}, {40000, 50000},   {50000, 62500}, {60000, 78125},
      {80000, 97656.25},     {100000, 120000}, {NAN, 50000},   {1e7, 120000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pinDistance.value_or(-1));
    FarViewInputs in = levelView(10);
    in.scenePinDistance = c.pinDistance;
    EXPECT_DOUBLE_EQ(farViewRadius(in), c.radius);
  }
}

TEST(FarViewRegionTest, SettingsBackgroundModeAndProjectionBlockTheFarView) {
  struct Case {
    std::string name;
    void (*change)(FarViewInputs&);
    bool blocked;
  };
  const std::vector<Case> cases{
      {"nothing", [](FarViewInputs&) {}, false},
      {"terrain off", [](FarViewInputs& in) { in.showTerrain = false; }, true},
      {"far terrain off", [](FarViewInputs& in) { in.showFarTerrain = false; }, true},
      {"another background", [](FarViewInputs& in) { in.syntheticBackground = false; }, true},
      {"sky only", [](FarViewInputs& in) { in.skyOnly = true; }, true},
      {"fisheye", [](FarViewInputs& in) { in.projection = ViewfinderProjection::fisheye; }, true},
      {"full sphere", [](FarViewInputs& in) { in.projection = ViewfinderProjection::sphere360; }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FarViewInputs in = levelView(4);
    c.change(in);
    EXPECT_EQ(farTerrainBlocked(in), c.blocked);
    EXPECT_EQ(farViewRegion(in).has_value(), !c.blocked);
  }
}

TEST(FarViewRegionTest, TooWideTooPitchedOrTooNearViewsHaveNone) {
  EXPECT_FALSE(farViewRegion(levelView(135)));
  // Just inside (0.1984 rad) and just past (0.2015 rad) the 0.2 rad half-angle.
  EXPECT_TRUE(farViewRegion(levelView(10.6)));
  EXPECT_FALSE(farViewRegion(levelView(10.8)));
  FarViewInputs pitched = levelView(4);
  pitched.pitch = 11 * kRadian;
  EXPECT_FALSE(farViewRegion(pitched));
  pitched.pitch = -11 * kRadian;
  EXPECT_FALSE(farViewRegion(pitched));
  pitched.pitch = 10 * kRadian;
  EXPECT_TRUE(farViewRegion(pitched));
  EXPECT_FALSE(farViewRegion(levelView(40, 100, 1000)));
}

// Local references for the wedge's corners on the WGS-84 ellipsoid: due
// north along the meridian's radius of curvature, and the east-west reach of
// a great circle on a sphere of the prime vertical's radius, which carries
// the meridians' convergence.
constexpr double kSemiMajor = 6378137;
constexpr double kEccentricity2 = 0.00669437999014;
double meridianRadius(double latitude) {
  const double s = std::sin(latitude * kRadian);
  return kSemiMajor * (1 - kEccentricity2) / std::pow(1 - kEccentricity2 * s * s, 1.5);
}
double longitudeReached(double latitude, double longitude, double distance, double bearing, double sphereAt) {
  const double s = std::sin(sphereAt * kRadian);
  const double d = distance / (kSemiMajor / std::sqrt(1 - kEccentricity2 * s * s));
  const double p1 = latitude * kRadian;
  const double p2 = std::asin(std::sin(p1) * std::cos(d) + std::cos(p1) * std::sin(d) * std::cos(bearing));
  return longitude +
         std::atan2(std::sin(bearing) * std::sin(d) * std::cos(p1), std::cos(d) - std::sin(p1) * std::sin(p2)) /
             kRadian;
}

TEST(FarViewRegionTest, TheWedgeBoxHoldsItsPointsWithAMargin) {
  const std::optional<FarViewRegion> region = farViewRegion(levelView(4));
  ASSERT_TRUE(region);
  EXPECT_EQ(region->key, "view:4700:800:0:0:10");
  EXPECT_EQ(region->nearDistance, 30000);
  EXPECT_DOUBLE_EQ(region->farDistance, 97656.25);
  EXPECT_DOUBLE_EQ(region->yaw, 0);
  const double t = region->halfAngle;
  EXPECT_NEAR(t, 0.0970, 5e-5);
  // Northmost: the far point straight ahead; southmost: the near points at
  // the wedge's edges; east and west: the far points at its edges.
  EXPECT_NEAR(region->north, 47 + 97656.25 / meridianRadius(47.44) / kRadian + 0.015, 2e-4);
  EXPECT_NEAR(region->south, 47 + 30000 * std::cos(t) / meridianRadius(47.13) / kRadian - 0.015, 2e-4);
  EXPECT_NEAR(region->east, longitudeReached(47, 8, 97656.25, t, 47.44) + 0.015, 1e-4);
  EXPECT_NEAR(region->west, longitudeReached(47, 8, 97656.25, -t, 47.44) - 0.015, 1e-4);
}

TEST(FarViewRegionTest, TheWedgeKeepsThePosesYaw) {
  FarViewInputs in = levelView(1, 400, 1000);
  in.yaw = -0.5;
  const std::optional<FarViewRegion> region = farViewRegion(in);
  ASSERT_TRUE(region);
  EXPECT_DOUBLE_EQ(region->yaw, -0.5);
  EXPECT_NEAR(region->halfAngle, 0.0385, 5e-5);
  // Looking north-west of north the box lies west of the origin.
  EXPECT_LT(region->east, 8);
  EXPECT_GT(region->south, 47);
}

TEST(FarViewRegionTest, KeyTermsRoundHalfAwayFromZero) {
  struct Case {
    double latitude, longitude, yaw, pitch, far;
    std::string key;
  };
  const std::vector<Case> cases{
      {47, 8, 0, 0, 97656.25, "view:4700:800:0:0:10"},
      // -0.125 x 100 = -12.5 -> -13; 0.625 x 100 = 62.5 -> 63.
      {-0.125, 0.625, 0, 0, 40000, "view:-13:63:0:0:4"},
      // -0.5 rad = -28.65 deg -> 331.35 -> 165.68; pitch 0.1 rad = 5.73 deg -> 2.86.
      {10, -20, -0.5, 0.1, 62500, "view:1000:-2000:166:3:6"},
      // 7 rad = 401.07 deg -> 41.07 -> 20.54; pitch -0.1 rad -> -2.86; 125000 -> 12.5 -> 13.
      {0, 0, 7, -0.1, 125000, "view:0:0:21:-3:13"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(farViewKey(c.latitude, c.longitude, c.yaw, c.pitch, c.far), c.key);
  }
}

}  // namespace
}  // namespace orvane::viewfinder
