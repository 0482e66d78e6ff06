#include "map/selection/tracks/core/region_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orvane::map {
namespace {

using common::GeoPoint;

MapPolygon square(double south, double west, double side) {
  MapPolygon polygon{.id = "kml_region_0"};
  polygon.outerRing = {{south, west}, {south, west + side}, {south + side, west + side}, {south + side, west},
                       {south, west}};
  return polygon;
}

TEST(RegionGeometryTest, WithoutPointsThereIsNothingToDraw) {
  RegionGeometry empty({});
  EXPECT_FALSE(empty.overallBox());
  EXPECT_TRUE(empty.polygonsForView(GeoPoint{0, 0}, 10).empty());
}

TEST(RegionGeometryTest, AWholeRegionInViewIsNotCut) {
  RegionGeometry region({square(46, 7, 0.1)});
  ASSERT_TRUE(region.overallBox());
  // At zoom 8 the 1536-pixel box around the middle holds the whole region.
  const auto& shown = region.polygonsForView(GeoPoint{46.05, 7.05}, 8.7);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].outerRing, square(46, 7, 0.1).outerRing);
  // Without a centre or zoom: the zoom that fits the region.
  EXPECT_EQ(region.polygonsForView(std::nullopt, std::nullopt).size(), 1u);
}

TEST(RegionGeometryTest, AClosePartOfALargeRegionIsCutAroundTheCentre) {
  RegionGeometry region({square(40, 0, 10)});
  const GeoPoint centre{45, 5};
  const auto shown = region.polygonsForView(centre, 14);
  ASSERT_EQ(shown.size(), 1u);
  const double metres = 1536 * metresPerPixelAt(14, 45);
  double north = -90;
  for (const GeoPoint& point : shown[0].outerRing) north = std::max(north, point.latitude);
  EXPECT_NEAR(north, 45 + metres / 111195.0802335329, 1e-9) << "cut 1536 pixels north of the centre";
}

TEST(RegionGeometryTest, TheViewIsWorkedOutAgainOnlyPast512PixelsOrAnotherZoom) {
  RegionGeometry region({square(40, 0, 10)});
  const GeoPoint centre{45, 5};
  const auto first = region.polygonsForView(centre, 14);
  const double step = 512 * metresPerPixelAt(14, 45) / 111195.0802335329;
  // Within 512 pixels north: the same polygons as before.
  EXPECT_EQ(region.polygonsForView(GeoPoint{45 + step * 0.99, 5}, 14.4), first);
  // Beyond them: cut around the new centre.
  EXPECT_NE(region.polygonsForView(GeoPoint{45 + step * 1.01, 5}, 14), first);
  // Another whole zoom level: worked out again at once.
  const auto zoom15 = region.polygonsForView(GeoPoint{45 + step * 1.01, 5}, 15);
  EXPECT_NE(region.polygonsForView(GeoPoint{45 + step * 1.01, 5}, 14), zoom15);
}

TEST(RegionGeometryTest, BoxesThatWouldCrossAPoleOrTheAntimeridianAreNone) {
  EXPECT_FALSE(boxAround(GeoPoint{89.99, 0}, 5000));
  EXPECT_FALSE(boxAround(GeoPoint{0, 179.99}, 5000));
  EXPECT_TRUE(boxAround(GeoPoint{0, 0}, 5000));
}

}  // namespace
}  // namespace orvane::map
