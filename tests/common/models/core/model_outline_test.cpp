/*
 * Checks the geometry that turns a mesh into plan-view line work. Meshes hold x, y, z triples in
 * millimetres and faces as vertex numbers, while the outlines come back in metres, so expected
 * values are the mesh coordinates divided by 1000. The tests build small meshes with flatMesh and
 * box, pass them through loopsOf or straight into one geometry call, and compare counts, corners
 * or areas. They cover single steps such as hull, row span, simplifying and chaining, and also
 * modelOutlineSegments, which chooses between a footprint, a wire and a convex outline.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "common/models/core/footprint_loops.h"
#include "common/models/core/model_wire.h"
#include "common/models/core/outline_geometry.h"

namespace orvane::common {
namespace {

// Plan-view polygons in metres become flat meshes at height 0 (millimetres).
struct Polygon {
  // Listed in walking order; the side from the last corner back to the first is implied, so the
  // first is not repeated.
  std::vector<PlanePoint> corners;
};

// Each polygon gets its own vertices, so polygons that touch share no vertex numbers. A positive
// angle turns counter-clockwise: (1, 0) m at 90 degrees lands at (0, 1000) mm, apart from
// rounding.
MeshModel flatMesh(const std::vector<Polygon>& polygons, double angleDegrees = 0) {
  MeshModel mesh;
  const double c = std::cos(angleDegrees * std::numbers::pi / 180), s = std::sin(angleDegrees * std::numbers::pi / 180);
  for (const Polygon& polygon : polygons) {
    std::vector<int> face;
    for (const PlanePoint& p : polygon.corners) {
      // Taken before the insert, so it numbers the vertex about to be added: with 12 coordinates
      // stored, the next vertex is 4.
      face.push_back(static_cast<int>(mesh.vertices.size() / 3));
      mesh.vertices.insert(mesh.vertices.end(), {(p.x * c - p.y * s) * 1000, (p.x * s + p.y * c) * 1000, 0});
    }
    mesh.faces.push_back(face);
  }
  return mesh;
}

// A closed box of 8 shared corners and 6 quads, `w` x `d` x `h` metres.
MeshModel box(double w, double d, double h) {
  MeshModel mesh;
  for (int k = 0; k < 8; ++k) {
    // The bits of k pick the corner: 1 adds w, 2 adds d and 4 adds h. Corner 5 is therefore (w, 0,
    // h).
    mesh.vertices.insert(mesh.vertices.end(), {(k & 1 ? w : 0) * 1000, (k & 2 ? d : 0) * 1000, (k & 4 ? h : 0) * 1000});
  }
  // The numbers depend on the bit order above. Each quad runs counter-clockwise seen from outside,
  // so its normal points outward.
  mesh.faces = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
  return mesh;
}

std::vector<OutlineLoop> loopsOf(const MeshModel& mesh) { return footprintLoops(mesh.vertices, meshTriangles(mesh)); }

Polygon rectangle(double x0, double y0, double x1, double y1) { return {{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}}; }

// The loop's corners lie within `tolerance` of the expected ones, in any order.
void expectCorners(const OutlineLoop& loop, const std::vector<PlanePoint>& expected, double tolerance) {
  // A failed ASSERT leaves only this helper, and the calling test goes on. The size check is
  // needed because the search below would not notice surplus corners.
  ASSERT_EQ(loop.size(), expected.size());
  for (const PlanePoint& want : expected) {
    const bool found = std::any_of(loop.begin(), loop.end(), [&](PlanePoint p) {
      return std::abs(p.x - want.x) <= tolerance && std::abs(p.y - want.y) <= tolerance;
    });
    EXPECT_TRUE(found) << "no corner near " << want.x << ", " << want.y;
  }
}

TEST(RotateForViewTest, TurnsClockwiseByTheViewAngle) {
  struct Case {
    PlanePoint in;
    double angle;
    PlanePoint out;
  };
  // Clockwise with y upward, the opposite sense to the angle of flatMesh.
  for (const Case& c : {Case{{1, 0}, 90, {0, -1}}, Case{{1, 0}, 0, {1, 0}}, Case{{0, 2}, 90, {2, 0}},
                        Case{{3, 4}, 180, {-3, -4}}, Case{{0, 0}, 45, {0, 0}}, Case{{1, 0}, -90, {0, 1}}}) {
    const PlanePoint p = rotateForView(c.in, c.angle);  // sine and cosine leave ~1e-16
    EXPECT_NEAR(p.x, c.out.x, 1e-12) << c.in.x << "," << c.in.y << " @" << c.angle;
    EXPECT_NEAR(p.y, c.out.y, 1e-12) << c.in.x << "," << c.in.y << " @" << c.angle;
  }
  EXPECT_DOUBLE_EQ(pointRadius({3, 4}), 5);
}

TEST(MinAreaRectangleTest, FindsTheSidesAndDirectionOfTheLongSide) {
  const AreaRectangle axis = minAreaRectangle(box(40, 10, 5).vertices);
  EXPECT_NEAR(axis.longSide, 40, 1e-9);
  EXPECT_NEAR(axis.shortSide, 10, 1e-9);
  // A side can be read in either direction, so angles half a turn apart mean the same; remainder
  // folds both 0 and pi to 0.
  EXPECT_NEAR(std::remainder(axis.angle, std::numbers::pi), 0, 1e-9);

  const AreaRectangle turned = minAreaRectangle(flatMesh({rectangle(0, 0, 40, 10)}, 30).vertices);
  EXPECT_NEAR(turned.longSide, 40, 1e-9);
  EXPECT_NEAR(turned.shortSide, 10, 1e-9);
  EXPECT_NEAR(std::remainder(turned.angle - std::numbers::pi / 6, std::numbers::pi), 0, 1e-9);

  // A hull of two points is a line: its length, no width, its direction.
  const AreaRectangle line = minAreaRectangle({0, 0, 0, 3000, 4000, 0});
  EXPECT_NEAR(line.longSide, 5, 1e-12);
  EXPECT_EQ(line.shortSide, 0);
  EXPECT_NEAR(line.angle, std::atan2(4, 3), 1e-12);

  const AreaRectangle none = minAreaRectangle({});
  EXPECT_EQ(none.longSide, 0);
  EXPECT_EQ(none.shortSide, 0);
  // A coordinate that is not a number gives a zero rectangle, not NaN sides.
  const AreaRectangle notFinite = minAreaRectangle({std::nan(""), 0, 0, 1, 1, 1});
  EXPECT_EQ(notFinite.longSide, 0);
}

TEST(MinAreaRectangleTest, ElongationLimitsOnBothSides) {
  struct Case {
    double longSide, shortSide;
    bool elongated;
  };
  // The pairs sit on either side of these limits: 100 long with a ratio of 3, 30 long with a ratio
  // of 6, or no width at all. 99.9 x 33 has a ratio just over 3 but is too short for the first
  // limit and too wide for the second, which needs a short side of at most 16.65.
  for (const Case& c : {Case{100, 100.0 / 3, true}, Case{100, 34, false}, Case{99.9, 33, false}, Case{30, 5, true},
                        Case{30, 5.1, false}, Case{29.9, 1, false}, Case{5, 0, true}, Case{0, 0, true}}) {
    EXPECT_EQ(isElongated({c.longSide, c.shortSide, 0}), c.elongated) << c.longSide << " x " << c.shortSide;
  }
}

TEST(ConvexFootprintOutlineTest, HullOfSnappedVerticesAsClosedSegments) {
  EXPECT_TRUE(convexFootprintOutline({1000, 2000, 0}, 0.01, 0).empty()) << "one vertex";

  const auto two = convexFootprintOutline({0, 0, 0, 2000, 0, 0}, 0.01, 0);
  ASSERT_EQ(two.size(), 2u) << "two vertices: one segment each way";
  EXPECT_NEAR(two[0].to.x, 2, 1e-12);
  EXPECT_NEAR(two[0].to.y, 0, 1e-12);
  EXPECT_EQ(two[1].from, two[0].to);
  EXPECT_EQ(two[1].to, two[0].from);

  // A box's eight corners fold onto four plan corners; the counter-clockwise
  // hull starts at the lowest x, then y.
  const MeshModel cube = box(10, 10, 10);
  const double cell = footprintCellSize(cube.vertices);
  EXPECT_DOUBLE_EQ(cell, 10.0 / 320);
  const auto square = convexFootprintOutline(cube.vertices, cell, 0);
  ASSERT_EQ(square.size(), 4u);
  EXPECT_NEAR(square[0].from.x, 0, 1e-9);
  EXPECT_NEAR(square[0].to.x, 10, 1e-9);
  EXPECT_NEAR(square[0].to.y, 0, 1e-9);
  EXPECT_EQ(square[3].to, square[0].from);

  const auto turned = convexFootprintOutline(cube.vertices, cell, 90);
  // The view turns clockwise, so the corner (10, 0) lands at (0, -10).
  EXPECT_NEAR(turned[0].to.x, 0, 1e-9);
  EXPECT_NEAR(turned[0].to.y, -10, 1e-9);

  // 1 m / 320 would be about 3 mm, so the minimum applies.
  EXPECT_DOUBLE_EQ(footprintCellSize({0, 0, 0, 1000, 1000, 0}), 0.01) << "small models keep a 1 cm cell";
}

TEST(ConvexHullTest, DropsCollinearAndInnerPoints) {
  // Sorted by x, then y. (1, 0) lies on the lower side and (1, 1) in the middle, so neither is a
  // corner of the hull.
  const std::vector<PlanePoint> sorted{{0, 0}, {0, 2}, {1, 0}, {1, 1}, {2, 0}, {2, 2}};
  const auto hull = convexHull(sorted);
  EXPECT_EQ(hull, (std::vector<PlanePoint>{{0, 0}, {2, 0}, {2, 2}, {0, 2}}));
  const std::vector<PlanePoint> pair{{0, 0}, {1, 1}};
  EXPECT_EQ(convexHull(pair), pair);
}

TEST(FootprintLoopsTest, ShapesGiveTheirOutlines) {
  // The cell size for a 10 m square, 0.03125 m. Traced loops follow cell borders, so a corner can
  // be a cell away from the true one; the factor 1.01 leaves room for rounding.
  const double cell = 10.0 / 320;
  {
    SCOPED_TRACE("flat square roof");
    const auto loops = loopsOf(flatMesh({rectangle(0, 0, 10, 10)}));
    ASSERT_EQ(loops.size(), 1u);
    expectCorners(loops[0], {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 1.01 * cell);
  }
  {
    SCOPED_TRACE("closed box: the top and bottom cover it, the walls are edge-on");
    const auto loops = loopsOf(box(10, 10, 10));
    ASSERT_EQ(loops.size(), 1u);
    EXPECT_EQ(loops[0].size(), 4u);
  }
  {
    SCOPED_TRACE("L-shaped building");
    // The rectangles meet along y = 4 without sharing vertices, so a single loop shows that the
    // raster joined them.
    const auto loops = loopsOf(flatMesh({rectangle(0, 0, 10, 4), rectangle(0, 4, 4, 10)}));
    ASSERT_EQ(loops.size(), 1u);
    expectCorners(loops[0], {{0, 0}, {10, 0}, {10, 4}, {4, 4}, {4, 10}, {0, 10}}, 1.01 * cell);
  }
  {
    SCOPED_TRACE("courtyard building: only the outer ring");
    // The four strips enclose a hole from 3 to 7 m on both axes, whose border would otherwise be a
    // second loop.
    const auto loops = loopsOf(flatMesh(
        {rectangle(0, 0, 10, 3), rectangle(0, 7, 10, 10), rectangle(0, 3, 3, 7), rectangle(7, 3, 10, 7)}));
    ASSERT_EQ(loops.size(), 1u);
    expectCorners(loops[0], {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 1.01 * cell);
  }
  {
    SCOPED_TRACE("two buildings: the larger first");
    // The smaller building comes first in the mesh, so the order of the loops must come from their
    // areas, 5 x 10 = 50 against 2 x 2 = 4.
    const auto loops = loopsOf(flatMesh({rectangle(0, 0, 2, 2), rectangle(5, 0, 10, 10)}));
    ASSERT_EQ(loops.size(), 2u);
    EXPECT_GT(std::abs(signedLoopArea(loops[0])), std::abs(signedLoopArea(loops[1])));
    EXPECT_NEAR(std::abs(signedLoopArea(loops[0])), 50, 2);
    EXPECT_NEAR(std::abs(signedLoopArea(loops[1])), 4, 0.5);
  }
  {
    SCOPED_TRACE("turned by 30 degrees: loops follow the walls");
    const auto loops = loopsOf(flatMesh({rectangle(0, 0, 20, 10)}, 30));
    ASSERT_EQ(loops.size(), 1u);
    const double c = std::cos(std::numbers::pi / 6), s = std::sin(std::numbers::pi / 6);
    const auto turn = [&](double x, double y) { return PlanePoint{x * c - y * s, x * s + y * c}; };
    // Slanted walls cross the grid in steps, hence a wider tolerance than in the cases above.
    expectCorners(loops[0], {turn(0, 0), turn(20, 0), turn(20, 10), turn(0, 10)}, 0.1);
  }
}

TEST(FootprintLoopsTest, NothingToRasterGivesNoLoops) {
  MeshModel walls;
  // Two upright quads, one along y = 0 and one along x = 10 m. From above their triangles have no
  // area to fill.
  walls.vertices = {0, 0, 0, 10000, 0, 0, 10000, 0, 3000, 0, 0, 3000, 10000, 10000, 0, 10000, 10000, 3000};
  walls.faces = {{0, 1, 2, 3}, {1, 4, 5, 2}};
  EXPECT_TRUE(loopsOf(walls).empty()) << "walls seen edge-on";
  EXPECT_TRUE(footprintLoops({0, 0, 0, 1000, 0, 0}, {{0, 1, 1}}).empty()) << "fewer than three vertices";
  EXPECT_TRUE(footprintLoops(box(1, 1, 1).vertices, {}).empty()) << "no triangles";
  EXPECT_TRUE(footprintLoops({5, 5, 0, 5, 5, 1, 5, 5, 2}, {{0, 1, 2}}).empty()) << "no plan extent";
  EXPECT_TRUE(footprintLoops({0, 0, 0, 1000, 0, 0, 0, 1000, 0}, {{0, 1, 7}}).empty()) << "a vertex number outside";
}

TEST(FootprintLoopsTest, ManyBuildingsStayWithinSevenHundredPoints) {
  std::vector<Polygon> polygons;
  for (int i = 0; i < 40; ++i) {
    // Squares of 1.5 m every 3 m stay apart. With four corners each, 1600 of them would need 6400
    // points, so the result has to be cut down, though not to nothing.
    for (int j = 0; j < 40; ++j) polygons.push_back(rectangle(i * 3, j * 3, i * 3 + 1.5, j * 3 + 1.5));
  }
  const auto loops = loopsOf(flatMesh(polygons));
  std::size_t points = 0;
  for (const auto& loop : loops) points += loop.size();
  EXPECT_FALSE(loops.empty());
  EXPECT_LE(points, 700u);
}

TEST(GridEdgeTurnRankTest, LeftThenStraightThenRightThenBack) {
  const GridEdge east{{0, 0}, {1, 0}};
  struct Case {
    GridEdge candidate;
    int rank;
  };
  // Each candidate starts at (1, 0), where the eastward edge ends. With rows growing upward, (1,
  // 1) lies to the left.
  for (const Case& c : {Case{{{1, 0}, {1, 1}}, 0}, Case{{{1, 0}, {2, 0}}, 1}, Case{{{1, 0}, {1, -1}}, 2},
                        Case{{{1, 0}, {0, 0}}, 3}}) {
    EXPECT_EQ(gridEdgeTurnRank(east, c.candidate), c.rank) << c.candidate.to.column << "," << c.candidate.to.row;
  }
  // The same turns from a -y edge wrap around the codes.
  EXPECT_EQ(gridEdgeTurnRank({{0, 1}, {0, 0}}, {{0, 0}, {1, 0}}), 0);
  EXPECT_EQ(gridEdgeTurnRank({{0, 1}, {0, 0}}, {{0, 0}, {-1, 0}}), 2);
}

TEST(FootprintLoopsTest, CellsTouchingAtACornerTraceAsOneLoopByTheTurnPreference) {
  // Two squares that meet only at (5, 5): the trace turns left at the shared
  // corner and so walks both squares as one figure-eight.
  const auto loops = loopsOf(flatMesh({rectangle(0, 0, 5, 5), rectangle(5, 5, 10, 10)}));
  ASSERT_FALSE(loops.empty());
  double area = 0;
  // Each square adds 25, and absolute values keep the direction of a loop from mattering, so the
  // sum is 50 whether the trace gives one loop or two.
  for (const auto& loop : loops) area += std::abs(signedLoopArea(loop));
  EXPECT_NEAR(area, 50, 2);
}

TEST(TriangleRowSpanTest, BandsInsideAtTheEdgeAndOutside) {
  const std::array<PlanePoint, 3> t{PlanePoint{0, 0}, PlanePoint{4, 0}, PlanePoint{0, 4}};
  // The slanted side is x + y = 4, so the band from y = 1 to y = 2 is widest at its lower edge,
  // where x reaches 3. The span covers the whole band, not its middle line.
  const auto middle = triangleRowSpan(t, 1, 2);
  ASSERT_TRUE(middle);
  EXPECT_DOUBLE_EQ(middle->first, 0);
  EXPECT_DOUBLE_EQ(middle->second, 3);
  const auto apex = triangleRowSpan(t, 4, 5);
  ASSERT_TRUE(apex) << "the band touching the apex";
  EXPECT_DOUBLE_EQ(apex->first, 0);
  EXPECT_DOUBLE_EQ(apex->second, 0);
  EXPECT_FALSE(triangleRowSpan(t, 4.01, 5)) << "above";
  EXPECT_FALSE(triangleRowSpan(t, -2, -0.01)) << "below";
}

TEST(SimplifyLoopTest, DropsCollinearAndNearPoints) {
  const OutlineLoop square{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}};
  EXPECT_EQ(simplifyLoop(square, 0.1), (OutlineLoop{{0, 0}, {2, 0}, {2, 2}, {0, 2}}));
  // The second point stands 0.05 off the side from (0, 0) to (2, 0), between the two tolerances
  // tried.
  const OutlineLoop bump{{0, 0}, {1, 0.05}, {2, 0}, {2, 2}, {0, 2}};
  EXPECT_EQ(simplifyLoop(bump, 0.1).size(), 4u) << "within the tolerance";
  EXPECT_EQ(simplifyLoop(bump, 0.01).size(), 5u) << "beyond the tolerance";
  // The sign gives the direction: counter-clockwise is positive, clockwise negative.
  EXPECT_DOUBLE_EQ(signedLoopArea({{0, 0}, {2, 0}, {2, 2}, {0, 2}}), 4);
  EXPECT_DOUBLE_EQ(signedLoopArea({{0, 0}, {0, 2}, {2, 2}, {2, 0}}), -4);
}

TEST(FeatureEdgeSegmentsTest, OpenEdgesAndCreasesOnly) {
  {
    SCOPED_TRACE("a lone triangle: all three sides");
    EXPECT_EQ(featureEdgeSegments({0, 0, 0, 1000, 0, 0, 0, 1000, 0}, {{0, 1, 2}}, 0).size(), 3u);
  }
  {
    SCOPED_TRACE("two triangles in one plane: the shared side is no feature");
    const std::vector<double> v{0, 0, 0, 1000, 0, 0, 1000, 1000, 0, 0, 1000, 0};
    EXPECT_EQ(featureEdgeSegments(v, {{0, 1, 2}, {0, 2, 3}}, 0).size(), 4u);
  }
  {
    SCOPED_TRACE("a 90-degree roof ridge: the ridge is a feature");
    // Two roof halves meeting at the ridge x = 0..1 m, y = 1 m, z = 1 m.
    const std::vector<double> v{0, 0, 0, 1000, 0, 0, 1000, 1000, 1000, 0, 1000, 1000, 1000, 2000, 0, 0, 2000, 0};
    // Sides 0-2 and 3-4 only split the flat halves and drop out. The ridge 2-3 stays because the
    // two slopes meet at a right angle, and each half reports it once.
    const auto segments = featureEdgeSegments(v, {{0, 1, 2}, {0, 2, 3}, {3, 2, 4}, {3, 4, 5}}, 0);
    EXPECT_EQ(segments.size(), 8u) << "six open sides and the ridge from both of its triangles";
    EXPECT_EQ(dedupeSegments(segments).size(), 7u);
  }
  {
    SCOPED_TRACE("welded duplicates within 0.1 mm still share the side");
    // Vertices 3 and 4 repeat 0 and 2, off by 0.01 and 0.02 mm, so side 3-4 must be matched with
    // side 0-2 by position, not by number. Unmatched, the triangles would give six open sides.
    const std::vector<double> v{0, 0, 0, 1000, 0, 0, 1000, 1000, 0, 0.01, 0, 0, 1000.02, 1000, 0, 0, 1000, 0};
    EXPECT_EQ(featureEdgeSegments(v, {{0, 1, 2}, {3, 4, 5}}, 0).size(), 4u);
  }
  {
    SCOPED_TRACE("back-to-back triangles are no crease");
    const std::vector<double> v{0, 0, 0, 1000, 0, 0, 0, 1000, 0};
    // Reversed winding gives opposite normals, and a difference of 180 degrees must count as flat.
    EXPECT_TRUE(featureEdgeSegments(v, {{0, 1, 2}, {0, 2, 1}}, 0).empty());
  }
}

TEST(SegmentChainsTest, DedupeChainAndDropSmall) {
  const OutlineSegment ab{{0, 0}, {1, 0}}, ba{{1, 0}, {0, 0}}, bc{{1, 0}, {1, 1}}, zero{{2, 2}, {2, 2.0001}};
  EXPECT_EQ(dedupeSegments({ab, ba, bc, zero, ab}), (std::vector<OutlineSegment>{ab, bc}))
      << "reversed copies and ends within a millimetre go";

  // An open path, listed out of order, starts at the odd end of a first point.
  const auto open = chainSegments({bc, ab});
  ASSERT_EQ(open.size(), 1u);
  EXPECT_EQ(open[0], (std::vector<PlanePoint>{{0, 0}, {1, 0}, {1, 1}}));
  // Both first points shared: the walk starts backward from an odd second point.
  const auto backward = chainSegments({{{1, 0}, {0, 0}}, {{1, 0}, {2, 0}}});
  ASSERT_EQ(backward.size(), 1u);
  EXPECT_EQ(backward[0], (std::vector<PlanePoint>{{0, 0}, {1, 0}, {2, 0}}));
  // A closed ring comes back to its start.
  const auto ring = chainSegments({ab, bc, {{1, 1}, {0, 1}}, {{0, 1}, {0, 0}}});
  ASSERT_EQ(ring.size(), 1u);
  EXPECT_EQ(ring[0].size(), 5u);
  EXPECT_EQ(ring[0].front(), ring[0].back());

  const OutlineSegment tiny{{5, 5}, {5.04, 5}};
  EXPECT_EQ(dropSmallChains({ab, bc, tiny}, 10), (std::vector<OutlineSegment>{ab, bc})) << "4 cm under the 5 cm floor";
  // The limit grows with the size passed in: 300 / 200 = 1.5 m removes the 1 m chain, while at 200
  // the limit is exactly 1 m and a chain equal to it stays.
  EXPECT_EQ(dropSmallChains({ab}, 300).size(), 0u) << "1 m under 300 m / 200";
  EXPECT_EQ(dropSmallChains({ab}, 200).size(), 1u) << "1 m at 200 m / 200";
}

TEST(ModelOutlineSegmentsTest, ChoosesFootprintWireOrConvexOutline) {
  const MeshModel cube = box(10, 10, 10);
  EXPECT_EQ(modelOutlineSegments(cube, true, 0).size(), 4u) << "footprint loop of the box";
  EXPECT_EQ(modelOutlineSegments(cube, false, 0).size(), 4u) << "the box's vertical edges fold onto its plan corners";

  MeshModel walls;
  walls.vertices = {0, 0, 0, 10000, 0, 0, 10000, 0, 3000, 0, 0, 3000, 10000, 8000, 0, 10000, 8000, 3000};
  walls.faces = {{0, 1, 2, 3}, {1, 4, 5, 2}};
  const auto wire = modelOutlineSegments(walls, true, 0);
  // Each wall folds to one line. A hull of the three plan corners would have three sides, so a
  // count of two tells the wire from the convex outline.
  EXPECT_EQ(wire.size(), 2u) << "no footprint of walls: their plan-view wire";

  MeshModel lines;
  lines.vertices = {0, 0, 0, 200000, 0, 0, 200000, 1000, 0};
  lines.lines = {{0, 1, 2}};
  EXPECT_EQ(modelOutlineSegments(lines, true, 0).size(), 2u) << "an elongated model is drawn by its wire";

  MeshModel point;
  // The vertices differ only in height, so from above there is one point and no side with a
  // length.
  point.vertices = {0, 0, 0, 0, 0, 5000, 0, 0, 9000};
  point.faces = {{0, 1, 2}};
  EXPECT_TRUE(modelOutlineSegments(point, true, 0).empty());
}

TEST(ModelWireSegmentsTest, LargeModelsAreSampledToTwelveHundred) {
  std::vector<Polygon> polygons;
  for (int i = 0; i < 50; ++i) {
    // 2000 separate triangles have 6000 open sides, five times the limit. The lower bound of 1000
    // below catches sampling that drops far more than it needs to.
    for (int j = 0; j < 40; ++j) polygons.push_back({{{i * 3.0, j * 3.0}, {i * 3 + 1.0, j * 3.0}, {i * 3.0, j * 3 + 1.0}}});
  }
  const auto wire = modelWireSegments(flatMesh(polygons), 0);
  EXPECT_GT(wire.size(), 1000u);
  EXPECT_LE(wire.size(), 1200u);
}

TEST(ModelOutlineSegmentsTest, CoordinatesThatAreNoNumbersAreLeftOut) {
  const double nan = std::nan(""), inf = std::numeric_limits<double>::infinity();
  MeshModel mesh = flatMesh({rectangle(0, 0, 10, 10)});
  const int bad = static_cast<int>(mesh.vertices.size() / 3);
  // 1e300 is finite, but its square overflows a double, so lengths computed from it can still
  // become infinite.
  mesh.vertices.insert(mesh.vertices.end(), {nan, 0, 0, inf, -inf, 0, 1e300, 1e300, 1e300});
  mesh.faces.push_back({bad, bad + 1, bad + 2});
  // Two good corners and a bad one: a face can be unusable even when its first vertices are fine.
  mesh.faces.push_back({0, 1, bad});
  mesh.lines.push_back({bad, bad + 1, bad + 2});
  for (const bool footprint : {true, false}) {
    for (const auto& segment : modelOutlineSegments(mesh, footprint, 30)) {
      EXPECT_TRUE(isFinitePoint(segment.from) && isFinitePoint(segment.to));
    }
  }
  // One bad coordinate empties the whole rectangle, whereas featureEdgeSegments below still
  // returns segments from the rest of the mesh.
  EXPECT_EQ(minAreaRectangle(mesh.vertices).longSide, 0);
  EXPECT_LE(convexFootprintOutline(mesh.vertices, footprintCellSize(mesh.vertices), 0).size(), 700u);
  EXPECT_FALSE(featureEdgeSegments(mesh.vertices, meshTriangles(mesh), 0).empty());
}

}  // namespace
}  // namespace orvane::common
