/*
 * Checks the geometry helpers for region sets with shapes whose answers can be worked out by hand:
 * the zoom and centre that fit a set, ring thinning, the union of boxes, and the encoding to text.
 * squareSet and circle build the input rings, latitude first, with sides and radii in degrees; the
 * encoder writes longitude first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

#include "map/regions/core/kml_region_geometry.h"
#include "map/regions/core/kml_region_text.h"

namespace orvane::map {
namespace {

using common::GeoPoint;

// The ring runs south-west, south-east, north-east, north-west and repeats its first corner.
// Values are not limited: from latitude 10 a side of 180 reaches 190, which matters only as a span
// for the zoom formula.
KmlRegionSet squareSet(double south, double west, double side) {
  MapPolygon polygon;
  polygon.id = "kml_region_0";
  polygon.outerRing = {{south, west}, {south, west + side}, {south + side, west + side}, {south + side, west},
                       {south, west}};
  return {"Square", {polygon}};
}

// The zoom is log2(360 / span) - 1, held within 1 to 16. For a side of 0.01, log2(36000) is 15.14,
// so the zoom is 14.14.
TEST(KmlRegionFitZoom, FollowsTheLargerSpanWithinOneToSixteen) {
  struct Case {
    double side;
    double zoom;
  };
  const std::vector<Case> cases = {
      {0.0005, 16},                          // below the 0.001 floor: log2(360000) - 1 = 17.46, clamped
      {180, 1},                              // log2(2) - 1 = 0, clamped up
      {1, std::log2(360.0) - 1},             // 7.49
      {0.01, std::log2(36000.0) - 1},
  };
  for (const Case& c : cases) EXPECT_NEAR(kmlRegionFitZoom(squareSet(10, 20, c.side)), c.zoom, 1e-9) << c.side;
}

// The common box spans latitudes 10 to 16 and longitudes 20 to 32, so its middle is (13, 26).
// Averaging the two squares' centres would give latitude 12.75 instead.
TEST(KmlRegionCenter, IsTheMiddleOfAllOuterRings) {
  KmlRegionSet set = squareSet(10, 20, 1);
  set.polygons.push_back(squareSet(14, 30, 2).polygons.front());
  const GeoPoint center = kmlRegionCenter(set);
  EXPECT_DOUBLE_EQ(center.latitude, 13);
  EXPECT_DOUBLE_EQ(center.longitude, 26);
  // Holes do not widen the box.
  set.polygons[0].holes.push_back({{-50, -50}, {-50, 100}, {60, 100}, {-50, -50}});
  EXPECT_DOUBLE_EQ(kmlRegionCenter(set).latitude, 13);
}

std::vector<GeoPoint> circle(int count, double radiusDegrees, bool closed) {
  std::vector<GeoPoint> points;
  for (int i = 0; i < count; ++i) {
    const double angle = 2 * M_PI * i / count;
    points.push_back({45 + radiusDegrees * std::sin(angle), 7 + radiusDegrees * std::cos(angle)});
  }
  if (closed) points.push_back(points.front());
  return points;
}

// A tolerance of 0 returns the ring unchanged. Four points are the least for a closed ring, three
// corners and the repeated first; an open ring stays open.
TEST(SimplifyRing, LeavesSmallRingsAndThinsLargeOnes) {
  const auto eight = circle(8, 0.01, true);  // 9 points, 8 without the closing one
  EXPECT_EQ(simplifyRing(eight, 50), eight);
  const auto many = circle(400, 0.01, true);
  EXPECT_EQ(simplifyRing(many, 0), many);
  const auto thinned = simplifyRing(many, 20);
  ASSERT_TRUE(thinned);
  EXPECT_LT(thinned->size(), many.size() / 4);
  EXPECT_GE(thinned->size(), 4u);
  EXPECT_EQ(thinned->front(), thinned->back());  // still closed
  EXPECT_EQ(thinned->front(), many.front());
  const auto open = simplifyRing(circle(400, 0.01, false), 20);
  ASSERT_TRUE(open);
  EXPECT_FALSE(open->front() == open->back());
}

TEST(SimplifyRing, GivesNoneForDegenerateRings) {
  std::vector<GeoPoint> same(12, GeoPoint{45, 7});
  EXPECT_EQ(simplifyRing(same, 5), std::nullopt);
  // A straight line collapses to its two ends, too few for a ring.
  std::vector<GeoPoint> line;
  for (int i = 0; i < 12; ++i) line.push_back({45, 7 + i * 0.001});
  EXPECT_EQ(simplifyRing(line, 5), std::nullopt);
}

// The first two fields take the smaller value, the last two the larger: min(3, 2) = 2 and max(2,
// 3) = 3. With no first box the second is the result.
TEST(UnionBounds, GrowsToHoldBothBoxes) {
  const common::GeoBox b{1, 2, 3, 4};
  EXPECT_EQ(unionBounds(std::nullopt, b), b);
  EXPECT_EQ(unionBounds(common::GeoBox{-1, 3, 2, 10}, b), (common::GeoBox{-1, 2, 3, 10}));
}

TEST(EncodeKmlRegionSet, WritesDatumFirstThenRingsAsLongitudeLatitude) {
  KmlRegionSet set = squareSet(10, 20, 1);
  set.polygons[0].holes.push_back({{10.2, 20.2}, {10.4, 20.2}, {10.4, 20.4}, {10.2, 20.2}});
  set.polygons[0].strokeColour = 0xFF00FF00u;
  set.polygons[0].fillColour = 0x22FFFFFFu;
  set.polygons[0].strokeWidth = 2.5;
  const std::string text = encodeKmlRegionSet(set);
  ASSERT_TRUE(text.starts_with("kml_region {\"datum\":\"WGS84\",\"polygons\":"));
  // Skips the 11 characters of the command word and its space; ordered_json keeps the keys as
  // written, which the next check relies on.
  const auto json = nlohmann::ordered_json::parse(text.substr(11));
  EXPECT_EQ(json.begin().key(), "datum");
  const auto& polygon = json["polygons"][0];
  ASSERT_EQ(polygon["rings"].size(), 2u);
  EXPECT_EQ(polygon["rings"][0][1], nlohmann::json::array({21.0, 10.0}));
  EXPECT_EQ(polygon["stroke"], 0xFF00FF00u);
  EXPECT_EQ(polygon["fill"], 0x22FFFFFFu);
  EXPECT_EQ(polygon["width"], 2.5);
  EXPECT_EQ(text.find("Square"), std::string::npos);  // the title stays out
}

}  // namespace
}  // namespace orvane::map
