#include "map/regions/core/region_view_polygons.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvane::map {
namespace {

using common::GeoBox;
using common::GeoPoint;

MapPolygon square(double south, double west, double side) {
  MapPolygon polygon{.id = "kml_region_0", .strokeColour = 0xFF112233u, .strokeWidth = 2, .fillColour = 0x44556677u,
                     .drawingOrder = 3};
  polygon.outerRing = {{south, west}, {south, west + side}, {south + side, west + side}, {south + side, west},
                       {south, west}};
  return polygon;
}

TEST(RegionViewPolygons, ClipsToTheBoxAndKeepsTheStyle) {
  MapPolygon polygon = square(0, 0, 2);
  polygon.holes = {{{0.2, 0.2}, {0.2, 0.4}, {0.4, 0.4}, {0.4, 0.2}, {0.2, 0.2}},   // inside the clip box
                   {{1.6, 1.6}, {1.6, 1.8}, {1.8, 1.8}, {1.8, 1.6}, {1.6, 1.6}}};  // outside it
  const GeoBox clip{-1, -1, 1, 1};
  const auto shown = regionPolygonsForView({polygon}, clip, 10);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].id, "kml_region_0");
  EXPECT_EQ(shown[0].strokeColour, 0xFF112233u);
  EXPECT_EQ(shown[0].strokeWidth, 2);
  EXPECT_EQ(shown[0].fillColour, 0x44556677u);
  EXPECT_EQ(shown[0].drawingOrder, 3);
  const auto box = ringBox(shown[0].outerRing);
  ASSERT_TRUE(box);
  EXPECT_EQ(*box, (GeoBox{0, 0, 1, 1})) << "the part inside the clip box";
  EXPECT_EQ(shown[0].holes.size(), 1u) << "the hole outside the box is dropped";
}

TEST(RegionViewPolygons, SkipsWhatMissesTheBoxOrIsBelowOnePixel) {
  const GeoBox clip{-1, -1, 1, 1};
  EXPECT_TRUE(regionPolygonsForView({square(5, 5, 1)}, clip, 10).empty()) << "outside the clip box";
  // About 111 m a side: drawn at 100 m a pixel, not at 200 m.
  EXPECT_EQ(regionPolygonsForView({square(0, 0, 0.001)}, std::nullopt, 100).size(), 1u);
  EXPECT_TRUE(regionPolygonsForView({square(0, 0, 0.001)}, std::nullopt, 200).empty());
  // Without a clip box nothing is cut.
  const auto whole = regionPolygonsForView({square(5, 5, 1)}, std::nullopt, 10);
  ASSERT_EQ(whole.size(), 1u);
  EXPECT_EQ(whole[0].outerRing, square(5, 5, 1).outerRing);
}

TEST(RegionViewPolygons, ThinsRingsToThreeQuartersOfAPixel) {
  // A square with a point every 0.01 degree along its sides (400 points).
  MapPolygon polygon{.id = "kml_region_0"};
  for (int i = 0; i < 100; ++i) polygon.outerRing.push_back({0, i * 0.01});
  for (int i = 0; i < 100; ++i) polygon.outerRing.push_back({i * 0.01, 1});
  for (int i = 0; i < 100; ++i) polygon.outerRing.push_back({1, 1 - i * 0.01});
  for (int i = 0; i < 100; ++i) polygon.outerRing.push_back({1 - i * 0.01, 0});
  polygon.outerRing.push_back({0, 0});
  const auto shown = regionPolygonsForView({polygon}, std::nullopt, 10);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_LE(shown[0].outerRing.size(), 6u) << "straight sides keep only their corners";
  EXPECT_GE(shown[0].outerRing.size(), 4u);
}

TEST(RegionViewPolygons, ClippingARingKeepsItsAreaInsideTheBox) {
  // A triangle with one corner sticking out of the east edge.
  const std::vector<GeoPoint> triangle{{0, 0}, {0, 4}, {2, 0}};
  const auto cut = clipRingToBox(triangle, {-1, -1, 3, 2});
  // The corner at (0, 4) is replaced by the two crossings of longitude 2.
  EXPECT_EQ(cut.size(), 4u);
  for (const GeoPoint& point : cut) EXPECT_LE(point.longitude, 2.0 + 1e-12);
  EXPECT_TRUE(clipRingToBox(triangle, {10, 10, 11, 11}).empty());
}

}  // namespace
}  // namespace orvane::map
