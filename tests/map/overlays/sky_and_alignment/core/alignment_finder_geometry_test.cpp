/*
 * Checks the pure geometry of the alignment finder against values worked out by hand or with the
 * same trigonometry: sight distances, the field of view, boxes around points, and the turn from
 * view to world directions. The functions share no state.
 */
#include "map/overlays/sky_and_alignment/core/alignment_finder_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace orvane::map {
namespace {

constexpr double kRad = std::numbers::pi / 180;

TEST(AlignmentFinderGeometryTest, SightDistanceRange) {
  EXPECT_EQ(sightDistanceRange(100, 2, 50), (SightDistance{0, 0})) << "a top below the base";
  EXPECT_EQ(sightDistanceRange(0, 0, 50), (SightDistance{0, 0})) << "no angle";
  // A 1000 m rise seen at 1 degree lies about 57.3 km away. At the grazing angle of 0.1 degrees it
  // would be about 573 km, so the search radius is cut to 100 km.
  const SightDistance capped = sightDistanceRange(0, 1, 1000);
  EXPECT_NEAR(capped.distance, 1000 / std::tan(1 * kRad), 1e-6);
  EXPECT_DOUBLE_EQ(capped.searchRadius, 100'000);
  // A low top: the grazing distance stays under the cap and wins over the sight distance.
  const SightDistance low = sightDistanceRange(0, 5, 50);
  // 50 m at 0.1 degrees gives about 28.6 km, far more than the 571 m at 5 degrees.
  EXPECT_NEAR(low.searchRadius, 50 / std::tan(0.1 * kRad), 1e-6);
}

TEST(AlignmentFinderGeometryTest, HalfVerticalFieldOfViewUsesTheUprightSide) {
  // The flag swaps the side used: 24 gives about 26.6 degrees, 36 about 36.9. The function returns
  // half the angle, so the limits below are half of 0.3 and 170.
  EXPECT_NEAR(halfVerticalFieldOfView(24, 36, 24, false), std::atan(24.0 / 48.0) / kRad, 1e-9);
  EXPECT_NEAR(halfVerticalFieldOfView(24, 36, 24, true), std::atan(36.0 / 48.0) / kRad, 1e-9);
  EXPECT_DOUBLE_EQ(halfVerticalFieldOfView(100000, 36, 24, false), 0.15) << "clamped to 0.3 degrees";
  EXPECT_DOUBLE_EQ(halfVerticalFieldOfView(0.001, 36, 24, false), 85) << "clamped to 170 degrees";
}

TEST(AlignmentFinderGeometryTest, BoundsAroundTwoPointsAndARadius) {
  const common::GeoBox box = boundsAround({47.5, 11.2}, {47.1, 11.9});
  // The corners are passed with north first and west first, so the function has to sort them
  // itself. Each side then gets a margin of 0.02 degrees: 47.1 becomes 47.08.
  EXPECT_NEAR(box.south, 47.08, 1e-12);
  EXPECT_NEAR(box.west, 11.18, 1e-12);
  EXPECT_NEAR(box.north, 47.52, 1e-12);
  EXPECT_NEAR(box.east, 11.92, 1e-12);
  // 111,320 m is about one degree, and at the equator that holds for longitude too.
  const common::GeoBox around = boundsAroundRadius({0, 0}, 111'320);
  EXPECT_NEAR(around.north, 1.0, 0.01);
  EXPECT_NEAR(around.south, -1.0, 0.01);
  EXPECT_NEAR(around.east, 1.0, 0.01);
  EXPECT_NEAR(around.west, -1.0, 0.01);
}

TEST(AlignmentFinderGeometryTest, ViewDirectionToWorldTurnsByTheViewRotation) {
  const ViewRotation identity{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
  const auto same = viewDirectionToWorld(identity, 20, 135);
  EXPECT_NEAR(same.first, 20, 1e-9);
  EXPECT_NEAR(same.second, 135, 1e-9);
  // A view turned 90 degrees about the vertical: its rotation maps world east to view north.
  const ViewRotation turned{{{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}};
  // The matrix takes world to view, so the function has to apply its inverse: view north, azimuth
  // 0, comes out as world east, 90. The altitude of 10 stays, as the turn is about the vertical.
  const auto east = viewDirectionToWorld(turned, 10, 0);
  EXPECT_NEAR(east.first, 10, 1e-9);
  EXPECT_NEAR(east.second, 90, 1e-9);
}

}  // namespace
}  // namespace orvane::map
