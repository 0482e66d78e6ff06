/*
 * Checks the map helpers of the transit view: the zoom that frames a corridor, the conversion of
 * path pairs to points, and the choice of the place to plan for. Expected zooms are recomputed
 * from the formula, so they follow its clamps on radius, latitude and result.
 */
#include "aerospace/station_transits/core/station_transit_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace orvane::aerospace {
namespace {

TEST(StationTransitView, ZoomFramesTheCorridorWithinItsLimits) {
  const double at500 = std::log2(156543.03392 * 390 / (2 * 500 * 1000.0));
  const double at20 = std::log2(156543.03392 * 390 / (2 * 20 * 1000.0));
  EXPECT_NEAR(zoomForCorridorWidth(500, 0), at500, 1e-12);
  EXPECT_NEAR(zoomForCorridorWidth(1000, 0), at500, 1e-12) << "the radius is capped at 500 km";
  EXPECT_NEAR(zoomForCorridorWidth(20, 0), at20, 1e-12);
  EXPECT_NEAR(zoomForCorridorWidth(5, 0), at20, 1e-12) << "and floored at 20 km";
  // The cosine of 60 degrees is 0.5, so the zoom drops by exactly one level; the sign of the
  // latitude has no effect.
  EXPECT_NEAR(zoomForCorridorWidth(100, 60), std::log2(0.5 * 156543.03392 * 390 / (2 * 100 * 1000.0)), 1e-9);
  EXPECT_NEAR(zoomForCorridorWidth(100, -60), zoomForCorridorWidth(100, 60), 1e-12);
  // The cosine floor 0.05 at 89.9 degrees, and the zoom floor 3 below it.
  const double floored = std::log2(0.05 * 156543.03392 * 390 / (2 * 20 * 1000.0));
  EXPECT_NEAR(zoomForCorridorWidth(20, 89.9), floored, 1e-9);
  // Unclamped, this would be about 1.6, so the lower limit of 3 takes over.
  EXPECT_DOUBLE_EQ(zoomForCorridorWidth(500, 89.9), 3);
  EXPECT_LE(zoomForCorridorWidth(20, 0), 13);
}

TEST(StationTransitView, CorridorPairsAndTheViewCentre) {
  const auto points = pathPointsToGeoPoints({{46.5, 8.25}, {-33.9, 151.2}});
  ASSERT_EQ(points.size(), 2u);
  EXPECT_EQ(points[0], (common::GeoPoint{46.5, 8.25}));
  EXPECT_EQ(points[1], (common::GeoPoint{-33.9, 151.2}));
  EXPECT_TRUE(pathPointsToGeoPoints({}).empty());

  const common::GeoPoint target{10, 20};
  const common::GeoPoint here{30, 40};
  // A chosen target wins over the current position; with neither, the place is latitude 0,
  // longitude 0.
  EXPECT_EQ(stationPlanningPlace(target, here), target);
  EXPECT_EQ(stationPlanningPlace(std::nullopt, here), here);
  EXPECT_EQ(stationPlanningPlace(std::nullopt, std::nullopt), (common::GeoPoint{0, 0}));
}

}  // namespace
}  // namespace orvane::aerospace
