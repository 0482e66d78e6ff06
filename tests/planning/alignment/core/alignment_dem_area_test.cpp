/*
 * Checks the sizing of a terrain request around a target: two reaches are derived from a subject's
 * rise over the eye, the box from the far reach, and the tile count and cache-like key from the
 * box. It also covers a terrain wrapper that overrides one point, and the map helpers that turn a
 * distance into a zoom and a longitude into whole hours.
 */
#include "planning/alignment/core/alignment_dem_area.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "common/geo/geodesy.h"

namespace orvane::planning {
namespace {

constexpr double kDegToRad = std::numbers::pi / 180.0;

TEST(AlignmentDemAreaTest, ReachFollowsTheRiseOverTheEye) {
  const common::GeoPoint target{46.3, 8.4};
  // A 301.5 m rise over a 1.5 m eye: 300 m to see it at 6 and at 0.1 degrees.
  const DemAreaRequest area = demAreaRequest(target, 1.5, 6, 301.5);
  EXPECT_NEAR(area.nearReach, 300 / std::tan(6 * kDegToRad), 1e-6);
  EXPECT_EQ(area.farReach, 100'000);  // 300 / tan 0.1 degree is 172 km
  EXPECT_NEAR(common::distanceBetween(target, {area.box.north, target.longitude}), 100'000, 1);
  EXPECT_NEAR(common::distanceBetween(target, {target.latitude, area.box.east}), 100'000, 100);

  // The smaller rise keeps the far reach at about 17.2 km, under the 100 km cap, so the 0.1 degree
  // formula itself shows.
  const DemAreaRequest low = demAreaRequest(target, 1.5, 6, 31.5);
  EXPECT_NEAR(low.farReach, 30 / std::tan(0.1 * kDegToRad), 1e-6);

  // At 0.1 degree or below the near reach is the farther one.
  const DemAreaRequest flat = demAreaRequest(target, 0, 0.05, 10);
  // 10 m at 0.05 degrees needs about 11.5 km but at 0.1 degrees only 5.7 km, so the far reach is
  // raised to the near one.
  EXPECT_EQ(flat.farReach, flat.nearReach);

  // An eye above the rise, or a maximum elevation of zero or less, has no usable tangent distance;
  // both reaches must come out as 0.
  for (const auto& [eye, maxElevation, rise] : {std::tuple{2.0, 6.0, 1.0}, {1.5, 0.0, 300.0}, {1.5, -3.0, 300.0}}) {
    const DemAreaRequest none = demAreaRequest(target, eye, maxElevation, rise);
    EXPECT_EQ(none.nearReach, 0);
    EXPECT_EQ(none.farReach, 0);
    EXPECT_EQ(none.tileCount(), 1);
  }
}

TEST(AlignmentDemAreaTest, TilesAndKeyOfTheBox) {
  DemAreaRequest area;
  area.box = {45.8, 7.2, 47.1, 9.0};
  area.nearReach = 2854.2;
  area.farReach = 100'000;
  // An edge lying exactly on a degree line counts the tile beyond it: 7.2 to 9.0 touches columns
  // 7, 8 and 9.
  EXPECT_EQ(area.tileCount(), 3 * 3);
  // The key's order is south, north, west, east, unlike the box's initializer, which runs south,
  // west, north, east.
  EXPECT_EQ(area.areaKey(), "45.800000,47.100000,7.200000,9.000000,2854.2,100000.0");
  area.box = {-0.5, -0.5, 0.5, 0.5};
  // Tile indices must round down, not toward zero: -0.5 belongs to tile -1 and 0.5 to tile 0,
  // giving two by two.
  EXPECT_EQ(area.tileCount(), 4);
}

// Terrain from a function of the point.
class FunctionTerrain : public common::ElevationGrid {
 public:
  explicit FunctionTerrain(std::function<std::optional<double>(double, double)> f) : f_(std::move(f)) {}
  std::optional<double> elevationAt(double latitude, double longitude) const override { return f_(latitude, longitude); }

 private:
  std::function<std::optional<double>(double, double)> f_;
};

TEST(AlignmentDemAreaTest, TargetGroundAnswersOnlyTheTargetsPoint) {
  const common::GeoPoint target{46.0, 8.0};
  auto base = std::make_shared<FunctionTerrain>([](double, double) -> std::optional<double> { return 500.0; });
  const TargetGroundTerrain terrain(base, target, 812.0);
  EXPECT_EQ(terrain.elevationAt(46.0, 8.0), 812.0);
  // A millionth of a degree is about 8 cm here, so the override has no wider radius.
  EXPECT_EQ(terrain.elevationAt(46.0, 8.000001), 500.0);
}

TEST(AlignmentDemAreaTest, FramingZoomAndOffsetGuess) {
  EXPECT_NEAR(zoomShowingDistance(0, 10'000).value(), 12.0, 0.05);
  // At 60 degrees a pixel covers half the metres, which costs one zoom level.
  EXPECT_NEAR(zoomShowingDistance(60, 10'000).value(), 11.0, 0.05);
  EXPECT_EQ(zoomShowingDistance(0, 1).value(), 18);
  EXPECT_EQ(zoomShowingDistance(0, 1e9).value(), 3);
  EXPECT_EQ(zoomShowingDistance(0, 0), std::nullopt);

  const struct {
    double longitude, hours;
  } offsets[] = {{8.0, 1}, {-122.4, -8}, {179.9, 12}, {-179.9, -12}, {7.4, 0}, {7.6, 1}};
  // The hours are the longitude over 15, rounded: 7.4 gives 0.493 and so 0, 7.6 gives 0.507 and so
  // 1.
  for (const auto& c : offsets) EXPECT_EQ(offsetHoursFromLongitude(c.longitude), c.hours) << c.longitude;
}

}  // namespace
}  // namespace orvane::planning
