#include "common/geo/geo_box.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "common/terrain/core/building_area.h"

namespace orvane::common {
namespace {

TEST(GeoBoxTest, WidthAndAreaFollowTheMidLatitude) {
  EXPECT_DOUBLE_EQ((GeoBox{-0.5, 10, 0.5, 11}.widthMeters()), 111320.0);
  EXPECT_NEAR((GeoBox{59.5, 10, 60.5, 11}.widthMeters()), 111320.0 / 2, 1e-6);
  EXPECT_NEAR((GeoBox{-0.5, 10, 0.5, 11}.areaKm2()), 111320.0 * 110540.0 / 1e6, 1e-6);
}

TEST(GeoBoxTest, TheJsonFormIsTheListSouthWestNorthEast) {
  const GeoBox box{45.25, 7.5, 46, 8.125};
  EXPECT_EQ(nlohmann::json(box).dump(), "[45.25,7.5,46.0,8.125]");
  EXPECT_EQ(nlohmann::ordered_json(box).dump(), "[45.25,7.5,46.0,8.125]");
  EXPECT_EQ(box.asList(), (std::array<double, 4>{45.25, 7.5, 46, 8.125}));
}

TEST(GeoBoxTest, PointsCountOnTheEdgeButBoxesMustShareAnInnerArea) {
  const GeoBox box{10, 20, 11, 21};
  EXPECT_TRUE(box.contains(GeoPoint{10, 20}));
  EXPECT_TRUE(box.contains(GeoPoint{11, 21}));
  EXPECT_FALSE(box.contains(GeoPoint{11.0000001, 20.5}));

  struct Case {
    GeoBox other;
    bool overlaps;
    bool contained;
  };
  const std::vector<Case> cases = {
      {{10.2, 20.2, 10.8, 20.8}, true, true},  // inside
      {{10, 20, 11, 21}, true, true},          // the same box
      {{10.5, 20.5, 12, 22}, true, false},     // a corner over it
      {{11, 20, 12, 21}, false, false},        // touches the north edge
      {{10, 21, 11, 22}, false, false},        // touches the east edge
      {{12, 22, 13, 23}, false, false},        // apart
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(nlohmann::json(c.other).dump());
    EXPECT_EQ(box.overlaps(c.other), c.overlaps);
    EXPECT_EQ(c.other.overlaps(box), c.overlaps);
    EXPECT_EQ(box.contains(c.other), c.contained);
  }
}

TEST(GeoBoxTest, OutlineTileKeysWalkColumnsThenRows) {
  // Tile 14/8514/5842 spans 45.7828..45.7982 N and 7.0752..7.0972 E.
  EXPECT_EQ(outlineTileKeysForBox({45.785, 7.08, 45.79, 7.09}), (std::vector<std::string>{"14/8514/5842"}));
  EXPECT_EQ(outlineTileKeysForBox({45.785, 7.08, 45.79, 7.10}),
            (std::vector<std::string>{"14/8514/5842", "14/8515/5842"}));
  EXPECT_EQ(outlineTileKeysForBox({45.78, 7.09, 45.79, 7.10}),
            (std::vector<std::string>{"14/8514/5842", "14/8514/5843", "14/8515/5842", "14/8515/5843"}));
  EXPECT_TRUE(outlineTileKeysForBox({45, std::nan(""), 46, 8}).empty());
}

BuildingOutline square(double lat, double lng, double side) {
  BuildingOutline outline;
  outline.outlinePoints = {{lat, lng}, {lat + side, lng}, {lat + side, lng + side}, {lat, lng + side}};
  return outline;
}

TEST(BuildingAreaGeometryTest, CentroidOfARingAndOfPointsWithoutArea) {
  const auto ring = square(10, 20, 2).outlinePoints;
  const auto centre = polygonCentroid(ring);
  ASSERT_TRUE(centre.has_value());
  EXPECT_NEAR((*centre)[0], 11, 1e-12);
  EXPECT_NEAR((*centre)[1], 21, 1e-12);

  const std::vector<OutlinePoint> line = {{0, 0}, {1, 1}, {2, 2}, {5, 5}};
  EXPECT_EQ(polygonCentroid(line), (OutlinePoint{2, 2}));
  EXPECT_EQ(polygonCentroid(std::vector<OutlinePoint>{}), std::nullopt);
}

TEST(BuildingAreaGeometryTest, OffsetsAndRotationMoveThePlacedPoints) {
  BuildingOutline outline = square(0, 0, 0.001);
  EXPECT_EQ(placedOutlinePoints(outline), outline.outlinePoints);

  outline.northOffset = 110.54;  // 0.001 degree of latitude
  outline.eastOffset = 111.32;   // 0.001 degree of longitude near the equator
  auto moved = placedOutlinePoints(outline);
  ASSERT_EQ(moved.size(), 4u);
  EXPECT_NEAR(moved[0][0], 0.001, 1e-9);
  EXPECT_NEAR(moved[0][1], 0.001, 1e-9);

  // A quarter turn clockwise takes the south-west corner to the north-west
  // (within a metre: a degree of latitude and of longitude differ in length).
  outline.northOffset = 0;
  outline.eastOffset = 0;
  outline.rotation = 90;
  moved = placedOutlinePoints(outline);
  EXPECT_NEAR(moved[0][0], 0.001, 1e-5);
  EXPECT_NEAR(moved[0][1], 0, 1e-5);

  outline.editedPoints = std::vector<OutlinePoint>{{5, 5}, {5, 6}, {6, 6}};
  outline.rotation = 0;
  EXPECT_EQ(placedOutlinePoints(outline), *outline.editedPoints);
}

TEST(BuildingAreaGeometryTest, TheOutlineBoxLeavesOutExcludedOutlines) {
  BuildingArea area;
  EXPECT_EQ(buildingAreaOutlineBox(area), std::nullopt);
  area.outlines = {square(10, 20, 1), square(30, 40, 1)};
  area.outlines[1].excluded = true;
  EXPECT_EQ(buildingAreaOutlineBox(area), (GeoBox{10, 20, 11, 21}));
  area.outlines[0].excluded = true;
  EXPECT_EQ(buildingAreaOutlineBox(area), std::nullopt);
}

}  // namespace
}  // namespace orvane::common
