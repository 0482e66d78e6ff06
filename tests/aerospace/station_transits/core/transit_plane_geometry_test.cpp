/*
 * Checks the plane geometry behind transit searches against shapes small enough to work out by
 * hand: projecting to a local plane and back, clipping convex polygons, crossing two track pieces,
 * and finding pieces through a grid of cells. The index test builds on the cell test, since pieces
 * become candidates by sharing space, not time. Expected values come from simple fractions of
 * degrees, kilometres or time.
 */
#include "aerospace/station_transits/core/transit_plane_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

#include "aerospace/station_transits/core/track_segment_index.h"

namespace orvane::aerospace {
namespace {

// Shoelace sum: the modulo joins the last vertex to the first, and the absolute value makes the
// result independent of the vertex order. An empty polygon gives 0.
double area(const std::vector<common::PlanePoint>& polygon) {
  double twice = 0;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const auto& p = polygon[i];
    const auto& q = polygon[(i + 1) % polygon.size()];
    twice += p.x * q.y - q.x * p.y;
  }
  return std::abs(twice) / 2;
}

TEST(TransitPlaneGeometryTest, PlanePointsMapBackAcrossTheAntimeridian) {
  LocalTangentProjection projection;
  initLocalTangentProjection(projection, 10, 179.5);
  const common::PlanePoint east = latLonToPlane(projection, {10.5, -179.5});
  // The raw longitude difference is -179.5 - 179.5 = -359, which has to wrap to +1 before it is
  // scaled to kilometres.
  EXPECT_NEAR(east.x, 1.0 * projection.kmPerDegreeLongitude, 1e-9) << "one degree east, not 359 west";
  EXPECT_NEAR(east.y, 0.5 * 111.195, 1e-9);
  const LatLngPair back = planeToLatLon(projection, east);
  EXPECT_NEAR(back[0], 10.5, 1e-12);
  EXPECT_NEAR(back[1], -179.5, 1e-9);
}

TEST(TransitPlaneGeometryTest, AConvexClipKeepsTheOverlapInEitherOrientation) {
  const std::vector<common::PlanePoint> square{{0, 0}, {2, 0}, {2, 2}, {0, 2}};
  const std::vector<common::PlanePoint> shifted{{1, 1}, {3, 1}, {3, 3}, {1, 3}};
  // The same square with its vertices reversed; both overlaps are the unit square from (1, 1) to
  // (2, 2).
  std::vector<common::PlanePoint> clockwise(shifted.rbegin(), shifted.rend());
  EXPECT_NEAR(area(clipConvexPolygon(square, shifted)), 1, 1e-12);
  EXPECT_NEAR(area(clipConvexPolygon(square, clockwise)), 1, 1e-12);
  EXPECT_TRUE(clipConvexPolygon(square, {{5, 5}, {6, 5}, {6, 6}}).empty());
  EXPECT_TRUE(clipConvexPolygon(square, {{0, 0}, {1, 1}}).empty()) << "a clip of two vertices";
  EXPECT_TRUE(clipConvexPolygon({{0, 0}, {1, 1}}, square).empty());
}

TEST(TransitPlaneGeometryTest, PiecesCrossOnlyWithinBothAndNotWhenParallel) {
  LocalTangentProjection projection;
  initLocalTangentProjection(projection, 0, 0);
  const TrackSegment eastward{{0, -1}, {0, 1}, 0, 20'000};
  const TrackSegment northward{{-1, 0.5}, {1, 0.5}, 1'000, 21'000};
  const auto crossing = segmentCrossing(eastward, northward, projection);
  ASSERT_TRUE(crossing);
  // The tracks meet at latitude 0, longitude 0.5. That is 3/4 along the eastward piece, 0.75 *
  // 20000 = 15000, and halfway along the northward one, 1000 + 10000 = 11000.
  EXPECT_NEAR(crossing->first, 15'000, 1e-6);
  EXPECT_NEAR(crossing->second, 11'000, 1e-6);
  EXPECT_FALSE(segmentCrossing(eastward, TrackSegment{{1, -1}, {1, 1}, 0, 20'000}, projection)) << "parallel";
  EXPECT_FALSE(segmentCrossing(eastward, TrackSegment{{-1, 2}, {1, 2}, 0, 20'000}, projection)) << "beyond the end";
}

// A piece at a point of Zuzur-centred space (km), as latitude/longitude.
TrackSegment pieceAt(double x1, double y1, double z1, double x2, double y2, double z2) {
  // Only the direction survives here, because the radius is divided out; a point given at x = 6371
  // therefore ends up slightly lower on the sphere.
  const auto latLng = [](double x, double y, double z) {
    const double r = std::sqrt(x * x + y * y + z * z);
    return LatLngPair{std::asin(z / r) * 180 / M_PI, std::atan2(y, x) * 180 / M_PI};
  };
  return {latLng(x1, y1, z1), latLng(x2, y2, z2), 0, 0};
}

TEST(TransitPlaneGeometryTest, CellsOfAPieceFollowItsWidenedBox) {
  // Directions near the x axis: on the sphere x ≈ 6369.4 km, 30 km and more
  // from the cell faces at 6200 and 6400.
  const auto inner = segmentCells(pieceAt(6371, 100, 100, 6371, 110, 110));
  EXPECT_EQ(inner, (std::vector<TrackCell>{{31, 0, 0}})) << "far from every face: one cell";
  // The box is widened before it is cut into cells: 190 + 20 = 210 passes the face at 200, while y
  // reaches only 105 + 20 = 125.
  const auto within = segmentCells(pieceAt(6371, 100, 100, 6371, 105, 190));
  EXPECT_EQ(within, (std::vector<TrackCell>{{31, 0, 0}, {31, 0, 1}})) << "z within 20 km of 200: one more z cell";
  const auto across = segmentCells(pieceAt(6371, 150, 100, 6371, 250, 100));
  EXPECT_EQ(across, (std::vector<TrackCell>{{31, 0, 0}, {31, 1, 0}})) << "two cells along y";
}

TEST(TransitPlaneGeometryTest, TheIndexNamesEachNearPieceOnce) {
  std::vector<TrackSegment> pieces{{{0, 0}, {0, 1}, 0, 20'000}, {{0, 1}, {0, 2}, 20'000, 40'000},
                                   {{40, 40}, {40, 41}, 40'000, 60'000}};
  const TrackSegmentIndex index = buildSegmentIndex(pieces);
  // The query straddles the joint at longitude 1, so it is near both of the first two pieces. Its
  // zero times do not keep out the piece that starts at 20000.
  const auto near = segmentCandidates(index, TrackSegment{{0, 0.9}, {0, 1.1}, 0, 0});
  EXPECT_EQ(near, (std::vector<std::size_t>{0, 1}));
  EXPECT_TRUE(segmentCandidates(index, TrackSegment{{-40, -100}, {-40, -100}, 0, 0}).empty());
}

}  // namespace
}  // namespace orvane::aerospace
