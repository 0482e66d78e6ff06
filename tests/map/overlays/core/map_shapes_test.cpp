/*
 * Tests equality of polylines and polygons. A case takes a fresh copy of a base shape, changes one
 * thing and expects the two to differ, so a member left out of the comparison shows up as a
 * failure of its own.
 */
#include "map/overlays/core/map_shapes.h"

#include <gtest/gtest.h>

namespace orvane::map {
namespace {

MapPolyline line() { return {.id = "shaft", .points = {{45, 7}, {45.1, 7.1}}, .colour = 0xFFFFB300u, .width = 2}; }

MapPolygon area() {
  return {.id = "area",
          .outerRing = {{45, 7}, {45.1, 7}, {45.1, 7.1}},
          .holes = {{{45.01, 7.01}, {45.02, 7.01}, {45.02, 7.02}}},
          .labelPoint = common::GeoPoint{45.05, 7.05},
          .labelValue = "12 m"};
}

TEST(MapShapes, PolylinesDifferInAnyMember) {
  EXPECT_EQ(line(), line());
  MapPolyline wider = line();
  wider.width = 3;
  EXPECT_NE(line(), wider) << "equal points, widths 2 and 3";
  MapPolyline reversed = line();
  std::swap(reversed.points[0], reversed.points[1]);
  EXPECT_NE(line(), reversed) << "points compare in order";
  MapPolyline shorter = line();
  shorter.points.pop_back();
  EXPECT_NE(line(), shorter);
  MapPolyline above = line();
  above.drawingOrder = 1;
  EXPECT_NE(line(), above);
}

TEST(MapShapes, PolygonsCompareTheirHolesOneByOne) {
  EXPECT_EQ(area(), area());
  MapPolygon extraHole = area();
  extraHole.holes.push_back({{45.03, 7.03}, {45.04, 7.03}, {45.04, 7.04}});
  EXPECT_NE(area(), extraHole);
  // Starts from the polygon with two holes, since a swap needs two; the set of holes stays the
  // same and only their order differs.
  MapPolygon swapped = extraHole;
  std::swap(swapped.holes[0], swapped.holes[1]);
  EXPECT_NE(extraHole, swapped) << "holes compare in order";
  MapPolygon movedHole = area();
  // One corner of one hole moves by 0.005 degrees, while the number of holes and corners stays
  // equal.
  movedHole.holes[0][1] = {45.025, 7.01};
  EXPECT_NE(area(), movedHole);
  MapPolygon relabelled = area();
  relabelled.labelValue = "13 m";
  EXPECT_NE(area(), relabelled);
  MapPolygon filled = area();
  filled.fillColour = 0x40FF0000u;
  EXPECT_NE(area(), filled);
}

}  // namespace
}  // namespace orvane::map
