#include "viewfinder/scene_loading/core/ground_drape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace orvane::viewfinder {
namespace {

constexpr double kCameraLatitude = 46.0;
constexpr double kCameraLongitude = 7.0;
constexpr double kGround = 500;
constexpr double kEye = 501.7;
const double kMetresPerDegreeLongitude = 111320 * std::cos(kCameraLatitude * std::numbers::pi / 180);

// Flat ground at 500 m with a wall of `wallHeight` across the whole grid
// between `wallFrom` and `wallTo` metres north of the camera.
class WalledGrid : public common::ElevationGrid {
 public:
  WalledGrid(double wallFrom, double wallTo, double wallHeight) : from_(wallFrom), to_(wallTo), height_(wallHeight) {}
  std::optional<double> elevationAt(double latitude, double) const override {
    const double north = (latitude - kCameraLatitude) * 111320;
    return north >= from_ && north <= to_ ? height_ : kGround;
  }

 private:
  double from_, to_, height_;
};

DrapePoint ground(double northMetres, double eastMetres = 0) {
  return {.altitude = std::nullopt,
          .latitude = kCameraLatitude + northMetres / 111320,
          .longitude = kCameraLongitude + eastMetres / kMetresPerDegreeLongitude};
}

std::vector<DrapedPolyline> drape(const common::ElevationGrid* grid, const std::vector<DrapePoint>& points) {
  std::vector<DrapedPolyline> out;
  drapePolyline(0xFF22C55Eu, grid, out, points, kEye, kGround, kCameraLatitude, kCameraLongitude);
  return out;
}

TEST(DrapePolyline, TwoGroundPointsGiveOnePieceLiftedAboveTheGroundWhereTheEyeSeesIt) {
  const WalledGrid flat(1e9, 1e9, 0);
  const auto pieces = drape(&flat, {ground(1000), ground(0, 2000)});
  ASSERT_EQ(pieces.size(), 1u);
  ASSERT_EQ(pieces[0].points.size(), 6u);
  EXPECT_EQ(pieces[0].colour, 0xFF22C55Eu);
  // 1 km north: the ground 1.5 m lifted, lowered by the earth's curvature
  // d²/2R less the refraction's 0.13 of it (R = 6371 km): 0.0683 m.
  EXPECT_NEAR(pieces[0].points[0], 0, 0.01);
  EXPECT_NEAR(pieces[0].points[1], 1000, 3);  // a flat degree is 111320 m, the meridian's here 111150 m
  EXPECT_NEAR(pieces[0].points[2], 501.5 - 1000.0 * 1000 * 0.87 / (2 * 6371000), 0.01);
  EXPECT_NEAR(pieces[0].points[3], 2000, 5);
  EXPECT_NEAR(pieces[0].points[5], 501.5 - 2000.0 * 2000 * 0.87 / (2 * 6371000), 0.02);
  // Without a grid the ground is the camera's elevation.
  const auto bare = drape(nullptr, {ground(1000), ground(0, 2000)});
  ASSERT_EQ(bare.size(), 1u);
  EXPECT_NEAR(bare[0].points[2], pieces[0].points[2], 1e-3);
}

TEST(DrapePolyline, FewerThanTwoPointsGiveNothing) {
  EXPECT_TRUE(drape(nullptr, {}).empty());
  EXPECT_TRUE(drape(nullptr, {ground(1000)}).empty());
}

TEST(DrapePolyline, GroundPointsReach30KmAndPointsWithAltitude400Km) {
  const WalledGrid flat(1e9, 1e9, 0);
  // A point on the ground 31 km away splits the line around it.
  const auto split = drape(&flat, {ground(1000), ground(29000), ground(31000), ground(0, 29500), ground(0, 28000)});
  ASSERT_EQ(split.size(), 2u);
  EXPECT_NEAR(split[0].points[4], 29000, 50);
  EXPECT_NEAR(split[1].points[0], 29500, 150);  // the ellipsoid's parallel is longer than the flat degree
  // With its own altitude a point 35 km away stays; 400 km is the limit on both sides.
  DrapePoint air = ground(35000);
  air.altitude = 10000;
  EXPECT_EQ(drape(&flat, {ground(1000), air}).at(0).points.size(), 6u);
  for (const auto& [metres, kept] : {std::pair{399900.0, true}, std::pair{400100.0, false}}) {
    DrapePoint high = ground(0, metres);
    high.altitude = 12000;
    DrapePoint near = ground(0, 1000);
    near.altitude = 12000;
    EXPECT_EQ(drape(nullptr, {near, high}).size(), kept ? 1u : 0u) << metres;
  }
}

TEST(DrapePolyline, PointsBehindTheTerrainAreLeftOutAndBreakTheLine) {
  // A 1500 m ridge 5 km north hides the ground beyond it; east of the camera nothing hides.
  const WalledGrid ridge(5000, 5200, 1500);
  const auto pieces =
      drape(&ridge, {ground(1000), ground(3000), ground(8000), ground(9000), ground(0, 2000), ground(0, 3000)});
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_NEAR(pieces[0].points[4], 3000, 10);
  EXPECT_NEAR(pieces[1].points[0], 2000, 10);
  // High above the ridge a point with its own altitude is seen.
  DrapePoint air = ground(9000);
  air.altitude = 9000;
  EXPECT_EQ(drape(&ridge, {ground(1000), air}).size(), 1u);
}

TEST(IsHiddenByTerrain, NeverWithin600MetresAndBelowTheHorizonLessAMarginBeyond) {
  // A 2000 m wall 200 to 400 m north of the camera.
  const WalledGrid wall(200, 400, 2000);
  const auto hidden = [&](const common::ElevationGrid* grid, double north, double altitude) {
    return isHiddenByTerrain(grid, 0, kEye, kCameraLatitude, kCameraLongitude, north, altitude);
  };
  EXPECT_FALSE(hidden(&wall, 600, 501.5));
  EXPECT_TRUE(hidden(&wall, 601, 501.5));
  EXPECT_FALSE(hidden(nullptr, 5000, 0));
  // The horizon of a low bank 1 km north, 20 m above the eye: the margin 0.012 rad on both sides.
  const WalledGrid bank(1000, 1010, kEye + 20);
  const double horizon = std::atan2(20, 1000.0);
  const double distance = 3000;
  for (const auto& [below, isHidden] : {std::pair{0.0115, false}, std::pair{0.0125, true}}) {
    const double altitude = kEye + distance * std::tan(horizon - below);
    EXPECT_EQ(hidden(&bank, distance, altitude), isHidden) << below;
  }
}

}  // namespace
}  // namespace orvane::viewfinder
