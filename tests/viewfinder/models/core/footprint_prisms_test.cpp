#include "viewfinder/models/core/footprint_prisms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace orvane::viewfinder {
namespace {

constexpr double kCameraLatitude = 46.0;
constexpr double kCameraLongitude = 7.0;
const double kPerLongitude = 111320 * std::cos(kCameraLatitude * std::numbers::pi / 180);

// A grid of one elevation everywhere north of `fromNorth` metres (none south
// of it), or none anywhere when `elevation` is empty.
class NorthernPlateau final : public common::ElevationGrid {
 public:
  NorthernPlateau(std::optional<double> elevation, double fromNorth) : elevation_(elevation), fromNorth_(fromNorth) {}
  std::optional<double> elevationAt(double latitude, double) const override {
    if ((latitude - kCameraLatitude) * 111320 < fromNorth_) return std::nullopt;
    return elevation_;
  }

 private:
  std::optional<double> elevation_;
  double fromNorth_;
};

// A square of `side` metres centred `north` metres north and `east` metres
// east of the camera, counter-clockwise seen from above unless `clockwise`.
FootprintPolygon square(double north, double east, double side, double height, bool clockwise = false,
                        bool closed = false) {
  const auto at = [](double n, double e) {
    return common::GeoPoint{kCameraLatitude + n / 111320, kCameraLongitude + e / kPerLongitude};
  };
  const double h = side / 2;
  std::vector<common::GeoPoint> ring{at(north - h, east - h), at(north - h, east + h), at(north + h, east + h),
                                     at(north + h, east - h)};
  if (clockwise) std::reverse(ring.begin(), ring.end());
  if (closed) ring.push_back(ring.front());
  return {ring, height};
}

FootprintPrismView viewAt(double eyeAltitude, std::size_t maxFootprints = 900) {
  return {eyeAltitude, kCameraLatitude, kCameraLongitude, kPerLongitude, maxFootprints};
}

const GroundSampler kFlat500 = [](double, double) { return 500.0; };

struct Normal {
  double x, y, z;
};

// The triangle's normal by the right-hand rule, from its corners as written.
Normal normalOf(const std::vector<double>& t, std::size_t face) {
  const double* v = t.data() + face * 9;
  const double ux = v[3] - v[0], uy = v[4] - v[1], uz = v[5] - v[2];
  const double wx = v[6] - v[0], wy = v[7] - v[1], wz = v[8] - v[2];
  Normal n{uy * wz - uz * wy, uz * wx - ux * wz, ux * wy - uy * wx};
  const double l = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
  return {n.x / l, n.y / l, n.z / l};
}

TEST(FootprintPrisms, SquareGivesWallsAndRoofFacingOutwardsWhateverItsWinding) {
  struct Row {
    const char* name;
    bool clockwise, closed;
  };
  for (const Row& row : {Row{"open ccw", false, false}, Row{"closed ccw", false, true}, Row{"open cw", true, false},
                         Row{"closed cw", true, true}}) {
    SCOPED_TRACE(row.name);
    const std::vector<double> t =
        footprintPrismTriangles(kFlat500, {square(100, 0, 20, 10, row.clockwise, row.closed)}, nullptr, viewAt(501.7));
    ASSERT_EQ(t.size(), 10u * 9);
    double middleX = 0, middleY = 0;
    for (std::size_t i = 0; i < t.size(); i += 3) {
      middleX += t[i] / 30;
      middleY += t[i + 1] / 30;
    }
    int walls = 0, roofs = 0;
    for (std::size_t f = 0; f < 10; ++f) {
      const Normal n = normalOf(t, f);
      const double* v = t.data() + f * 9;
      const double cx = (v[0] + v[3] + v[6]) / 3 - middleX, cy = (v[1] + v[4] + v[7]) / 3 - middleY;
      for (int k = 0; k < 3; ++k) EXPECT_TRUE(v[k * 3 + 2] == 500 || v[k * 3 + 2] == 510) << v[k * 3 + 2];
      if (n.z > 0.999) {
        ++roofs;
        for (int k = 0; k < 3; ++k) EXPECT_EQ(v[k * 3 + 2], 510);
      } else {
        ++walls;
        EXPECT_NEAR(n.z, 0, 1e-6);
        // Outwards: the normal points away from the building's middle.
        EXPECT_GT(n.x * cx + n.y * cy, 5);
      }
    }
    EXPECT_EQ(walls, 8);
    EXPECT_EQ(roofs, 2);
  }
}

TEST(FootprintPrisms, RingsOfFewerThanThreeDistinctPointsGiveNothing) {
  FootprintPolygon closedTwo = square(100, 0, 20, 10);
  closedTwo.ring.resize(2);
  closedTwo.ring.push_back(closedTwo.ring.front());  // three points, the last the first
  FootprintPolygon empty{{}, 10};
  EXPECT_TRUE(footprintPrismTriangles(kFlat500, {closedTwo, empty}, nullptr, viewAt(501.7)).empty());
  EXPECT_TRUE(footprintPrismTriangles(kFlat500, {}, nullptr, viewAt(501.7)).empty());
  // A triangle ring (three distinct points) is a prism: 6 walls and 1 roof.
  FootprintPolygon three = square(100, 0, 20, 10);
  three.ring.resize(3);
  EXPECT_EQ(footprintPrismTriangles(kFlat500, {three}, nullptr, viewAt(501.7)).size(), 7u * 9);
}

TEST(FootprintPrisms, TallBuildingsCountAsNearerInTheFootprintCut) {
  const FootprintPolygon low = square(1000, 0, 20, 10);
  const FootprintPolygon tall = square(1000, 0, 20, 300);
  const double lowKey = footprintKey(low, kCameraLatitude, kCameraLongitude, kPerLongitude);
  const double tallKey = footprintKey(tall, kCameraLatitude, kCameraLongitude, kPerLongitude);
  EXPECT_NEAR(lowKey / tallKey, 144, 1e-9);  // k = 12 against k = 1
  // k is clamped at 24 (600 m) and at 1 (below 25 m).
  EXPECT_NEAR(lowKey / footprintKey(square(1000, 0, 20, 900), kCameraLatitude, kCameraLongitude, kPerLongitude), 576,
              1e-9);
  EXPECT_NEAR(lowKey / footprintKey(square(1000, 0, 20, 25), kCameraLatitude, kCameraLongitude, kPerLongitude), 1,
              1e-12);

  const std::vector<FootprintPolygon> kept =
      nearestFootprints({low, FootprintPolygon{{}, 10}, tall}, 1, kCameraLatitude, kCameraLongitude, kPerLongitude);
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].height, 300);
  // Enough room: all, in their order, the empty ring too.
  EXPECT_EQ(
      nearestFootprints({low, FootprintPolygon{{}, 10}, tall}, 3, kCameraLatitude, kCameraLongitude, kPerLongitude)
          .size(),
      3u);
  // The cut leaves empty rings out and orders by increasing key.
  const std::vector<FootprintPolygon> two =
      nearestFootprints({square(3000, 0, 20, 10), FootprintPolygon{{}, 10}, low, square(2000, 0, 20, 10)}, 3,
                        kCameraLatitude, kCameraLongitude, kPerLongitude);
  ASSERT_EQ(two.size(), 3u);
  EXPECT_EQ(two[0].ring, low.ring);
  EXPECT_EQ(two[1].ring, square(2000, 0, 20, 10).ring);
  EXPECT_EQ(two[2].ring, square(3000, 0, 20, 10).ring);
}

TEST(FootprintPrisms, TerrainElevationAngleOverTheSampledSteps) {
  // Samples at d = 1000 · i / 140; the first at or beyond 20 m is i = 3.
  const NorthernPlateau plateau(600, 0);
  EXPECT_DOUBLE_EQ(maxTerrainElevationAngle(plateau, kCameraLatitude, kCameraLongitude, 500, 0, 1000),
                   std::atan2(100.0, 3000.0 / 140));
  // Terrain only from 700 m north: the first sample there is i = 99.
  const NorthernPlateau far(600, 700);
  EXPECT_NEAR(maxTerrainElevationAngle(far, kCameraLatitude, kCameraLongitude, 500, 0, 1000),
              std::atan2(100.0, 99000.0 / 140), 1e-12);
  // No elevation along the bearing (south): no angle.
  EXPECT_EQ(maxTerrainElevationAngle(far, kCameraLatitude, kCameraLongitude, 500, std::numbers::pi, 1000), -2);
  EXPECT_EQ(maxTerrainElevationAngle(NorthernPlateau(std::nullopt, 0), kCameraLatitude, kCameraLongitude, 500, 0, 1000),
            -2);
}

TEST(FootprintPrisms, BuildingsBehindARidgeAreDroppedBeyond600mOnly) {
  // A ridge 600 m above the eye from 2 km north on: its horizon over the
  // path to the building is atan2(600, 2000 + a step), far above the
  // building's corners.
  const NorthernPlateau ridge(1101.7, 2000);
  EXPECT_TRUE(footprintPrismTriangles(kFlat500, {square(5000, 0, 20, 10)}, &ridge, viewAt(501.7)).empty());
  // The same building 500 m away is never tested.
  EXPECT_EQ(footprintPrismTriangles(kFlat500, {square(500, 0, 20, 10)}, &ridge, viewAt(501.7)).size(), 10u * 9);
  // Beyond 600 m in the open (no terrain south of the ridge): kept.
  const NorthernPlateau noRidge(1101.7, 20000);
  EXPECT_EQ(footprintPrismTriangles(kFlat500, {square(5000, 0, 20, 10)}, &noRidge, viewAt(501.7)).size(), 10u * 9);
  // A tower whose top rises above the ridge's horizon keeps the triangles
  // with a corner above it. The horizon is sampled out to 5000 − 300 m, at
  // d = 4700 · k / 140; less 0.012 rad, it stands 5000 · tan(horizon) above
  // the eye at the tower (20 m either side cover the tower's 20 m depth).
  int firstOnRidge = 0;
  while (4700.0 * firstOnRidge / 140 < 2000) ++firstOnRidge;
  const double horizon = std::atan2(600.0, 4700.0 * firstOnRidge / 140) - 0.012;
  const double horizonHeight = 501.7 + 5000 * std::tan(horizon);
  const std::vector<double> t =
      footprintPrismTriangles(kFlat500, {square(5000, 0, 20, horizonHeight + 20 - 500)}, &ridge, viewAt(501.7));
  // Every wall triangle has a top corner: all stay.
  EXPECT_EQ(t.size(), 10u * 9);
  const std::vector<double> lower =
      footprintPrismTriangles(kFlat500, {square(5000, 0, 20, horizonHeight - 20 - 500)}, &ridge, viewAt(501.7));
  EXPECT_TRUE(lower.empty());
}

TEST(FootprintPrisms, KeepsTheNearest21000TrianglesFarToNear) {
  // Squares `from` … `to` along the north axis, 30 m apart, the farther
  // first: 10 triangles each.
  const auto row = [](int from, int to) {
    std::vector<FootprintPolygon> footprints;
    for (int i = from; i >= to; --i) footprints.push_back(square(100.0 + i * 30, 0, 10, 10));
    return footprints;
  };
  const auto build = [&](int from, int to) {
    return footprintPrismTriangles(kFlat500, row(from, to), nullptr, viewAt(501.7, 5000));
  };
  EXPECT_EQ(build(2000, 1).size(), 20000u * 9);
  const std::vector<double> cut = build(3000, 1);
  ASSERT_EQ(cut.size(), 21000u * 9);
  double previous = INFINITY;
  for (std::size_t f = 0; f < 21000; ++f) {
    const double* v = cut.data() + f * 9;
    const double x = (v[0] + v[3] + v[6]) / 3, y = (v[1] + v[4] + v[7]) / 3;
    EXPECT_LE(x * x + y * y, previous);
    previous = x * x + y * y;
  }
  // The kept ones are those of the 2100 nearest squares, in the same order.
  EXPECT_EQ(cut, build(2100, 1));
  // Collection stops after the footprint that reaches 42000 triangles: of
  // 5000 squares, the 4200 written first (5000 … 801) are extruded and the
  // nearest 2100 of those kept.
  EXPECT_EQ(build(5000, 1), build(2900, 801));
}

}  // namespace
}  // namespace orvane::viewfinder
