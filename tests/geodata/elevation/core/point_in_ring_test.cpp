#include "geodata/elevation/core/point_in_ring.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace orvane::geodata {
namespace {

using common::GeoPoint;

const std::vector<GeoPoint> kSquare{{0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, 0}};

TEST(PointInRing, ClosedSquare) {
  EXPECT_TRUE(pointInPolygon(kSquare, 0.5, 0.5));
  EXPECT_FALSE(pointInPolygon(kSquare, 1.5, 0.5));
  EXPECT_FALSE(pointInPolygon(kSquare, -0.5, 0.5));
  EXPECT_FALSE(pointInPolygon(kSquare, 0.5, 1.5));
}

TEST(PointInRing, VertexLongitudeLowerBoundExclusiveUpperInclusive) {
  // On the west side's longitude the point is outside, on the east side's inside.
  EXPECT_FALSE(pointInPolygon(kSquare, 0.5, 0.0));
  EXPECT_TRUE(pointInPolygon(kSquare, 0.5, 1.0));
}

TEST(PointInRing, OpenRingsTinyRingsAndNaN) {
  // Without its closing point the west edge is missing: the ring is open.
  const std::vector<GeoPoint> open{{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  EXPECT_TRUE(pointInPolygon(open, 0.5, 0.5));  // only the top edge from (1,1) to (1,0) is crossed
  EXPECT_FALSE(pointInPolygon(std::vector<GeoPoint>{{0, 0}, {1, 1}}, 0.5, 0.5));
  EXPECT_FALSE(pointInPolygon(kSquare, std::nan(""), 0.5));
  EXPECT_FALSE(pointInPolygon(kSquare, 0.5, std::nan("")));
}

TEST(PointInRing, SlantedEdge) {
  const std::vector<GeoPoint> triangle{{0, 0}, {2, 1}, {0, 2}, {0, 0}};
  EXPECT_TRUE(pointInPolygon(triangle, 0.9, 1.0));
  EXPECT_FALSE(pointInPolygon(triangle, 1.1, 0.5));
}

}  // namespace
}  // namespace orvane::geodata
