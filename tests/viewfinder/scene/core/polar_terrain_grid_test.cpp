#include "viewfinder/scene/core/polar_terrain_grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <stdexcept>
#include <vector>

namespace orvane::viewfinder {
namespace {

TEST(PolarTerrainGrid, RingsRunFarToNearWithSampledHeights) {
  const PolarTerrainGrid grid =
      buildPolarTerrainGrid([](double east, double north) { return east * 0.01 + north * 0.02; }, 4, 8, 10, 1000);
  EXPECT_EQ(grid.positions.size(), 4u * 8 * 3);
  EXPECT_EQ(grid.indices.size(), 3u * 8 * 6);
  EXPECT_NEAR(grid.distances.front(), 10, 1e-9);
  EXPECT_NEAR(grid.distances.back(), 1000, 1e-6);
  for (std::size_t i = 0; i < grid.positions.size(); i += 3) {
    EXPECT_NEAR(grid.positions[i + 2], grid.positions[i] * 0.01 + grid.positions[i + 1] * 0.02, 1e-9);
  }
  // The first triangle touches the outermost ring, the last the innermost.
  const auto ringOf = [&](std::uint32_t index) { return static_cast<int>(index) / grid.spokes; };
  EXPECT_EQ(std::max({ringOf(grid.indices[0]), ringOf(grid.indices[1]), ringOf(grid.indices[2])}), 3);
  const std::size_t last = grid.indices.size() - 3;
  EXPECT_EQ(std::min({ringOf(grid.indices[last]), ringOf(grid.indices[last + 1]), ringOf(grid.indices[last + 2])}), 0);
}

TEST(PolarTerrainGrid, RejectsGridsWithoutArea) {
  const auto flat = [](double, double) { return 0.0; };
  EXPECT_THROW(buildPolarTerrainGrid(flat, 1, 8, 10, 100), std::invalid_argument);
  EXPECT_THROW(buildPolarTerrainGrid(flat, 4, 2, 10, 100), std::invalid_argument);
  EXPECT_THROW(buildPolarTerrainGrid(flat, 4, 8, 100, 10), std::invalid_argument);
  EXPECT_THROW(buildPolarTerrainGrid(flat, 4, 8, 0, 10), std::invalid_argument);
}

}  // namespace
}  // namespace orvane::viewfinder

namespace orvane::viewfinder {
namespace {

// Ground that rises eastwards by `slope` from `base` metres at longitude 0; none
// south of `voidSouthOf`.
class EastwardSlope : public common::ElevationGrid {
 public:
  EastwardSlope(double base, double slope, double voidSouthOf = -90) : base_(base), slope_(slope), void_(voidSouthOf) {}
  std::optional<double> elevationAt(double latitude, double longitude) const override {
    if (latitude < void_) return std::nullopt;
    return base_ + slope_ * longitude * 111320;
  }

 private:
  double base_, slope_, void_;
};

PolarMeshStanding standingAt(double cameraElevation, double eyeAltitude) {
  return {.eyeAltitude = eyeAltitude, .cameraElevation = cameraElevation, .metresPerDegreeLongitude = 111320};
}

TEST(PolarMeshRings, FineRingsFromOneMetreToFortyKilometres) {
  const std::vector<double> radii = fineRingRadii();
  ASSERT_EQ(radii.size(), 245u);
  // The first and last radii as listed for the mesh: 1, 2.635, 4.41715, 6.3597, …, 39648.3, 39848.3.
  const double listed[] = {1, 2.635, 4.41715, 6.3597};
  for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(radii[i], listed[i], 1e-4) << i;
  EXPECT_NEAR(radii[243], 39648.3, 0.05);
  EXPECT_NEAR(radii[244], 39848.3, 0.05);
  // The step never passes 200 m.
  for (std::size_t i = 1; i < radii.size(); ++i) EXPECT_LE(radii[i] - radii[i - 1], 200 + 1e-9) << i;
  EXPECT_EQ(coarseRingRadii(), (std::vector<double>{1, 10, 50, 100, 250, 500, 1000, 2000, 5000, 10000, 20000, 40000}));
}

TEST(PolarMeshIndices, CountsTheSeamAndTheVertexLimit) {
  EXPECT_EQ(polarMeshIndices(245, 200, 49000).size(), 293400u);
  EXPECT_EQ(polarMeshIndices(12, 72, 864).size(), 4968u);
  // Two rings of four: the outer ring's cells first, the last step joined to step 0, then the fan.
  EXPECT_EQ(polarMeshIndices(2, 4, 8),
            (std::vector<std::uint16_t>{4, 5, 0, 5, 1, 0, 5, 6, 1, 6, 2, 1, 6, 7, 2, 7, 3, 2,
                                        7, 4, 3, 4, 0, 3, 8, 0, 1, 8, 1, 2, 8, 2, 3, 8, 3, 0}));
  // 2 x 32767 + 1 = 65535 vertices fit; 3 x 21845 + 1 = 65536 do not.
  EXPECT_NO_THROW(polarMeshIndices(2, 32767, 65534));
  EXPECT_THROW(polarMeshIndices(3, 21845, 65535), std::invalid_argument);
  EXPECT_THROW(polarMeshIndices(0, 200, 0), std::invalid_argument);
  EXPECT_THROW(polarMeshIndices(2, 2, 4), std::invalid_argument);
}

TEST(PolarMeshGeometry, FineMeshIsClockwiseFarToNearWithItsCentreLast) {
  const EastwardSlope grid(100, 0.01);
  const std::optional<PolarMeshGeometry> built =
      buildPolarMeshGeometry(grid, SceneLighting{}, false, standingAt(100, 101.5));
  ASSERT_TRUE(built);
  const TerrainVertexArrays& v = built->vertices;
  ASSERT_EQ(v.vertexCount, 49001);
  ASSERT_LE(v.vertexCount, kMaxTerrainMeshVertices);
  EXPECT_EQ(v.positions.size(), 3u * 49001);
  EXPECT_EQ(v.indices.size(), 293400u);
  EXPECT_EQ(built->sampleSpacings.size(), 49001u);
  EXPECT_TRUE(v.textureCoords.empty());
  // The centre: at the camera's elevation (not the eye's), azimuth NaN, facing up.
  EXPECT_TRUE(std::isnan(v.azimuths[49000]));
  EXPECT_EQ(v.positions[3 * 49000 + 2], 100.0f);
  EXPECT_EQ(v.normals[3 * 49000 + 2], 1.0f);
  // Each triangle clockwise seen from above (negative area with x east, y north), and
  // the farthest ring a triangle reaches never grows along the list.
  const auto ringOf = [](int vertex) { return vertex == 49000 ? -1 : vertex / 200; };
  int farthest = 245;
  for (std::size_t t = 0; t < v.indices.size(); t += 3) {
    const int a = v.indices[t], b = v.indices[t + 1], c = v.indices[t + 2];
    const auto x = [&](int i) { return double(v.positions[3 * i]); };
    const auto y = [&](int i) { return double(v.positions[3 * i + 1]); };
    const double area = (x(b) - x(a)) * (y(c) - y(a)) - (y(b) - y(a)) * (x(c) - x(a));
    ASSERT_LT(area, 0) << "triangle " << t / 3;
    const int ring = std::max({ringOf(a), ringOf(b), ringOf(c)});
    ASSERT_LE(ring, farthest) << "triangle " << t / 3;
    farthest = ring;
  }
}

TEST(PolarMeshGeometry, FarVerticesSitWhereCurvatureAndRefractionPutThem) {
  // Flat ground at 0 m on the equator, eye 1.5 m up: the vertex 39848.3 m due east is
  // d^2 (1 - 0.13) / (2a) = 108.3 m below the camera's level (a = 6378137), at the
  // sample's own distance (the ring over 111320 m per degree, which the ellipsoid's
  // equator makes 0.99999542 as long).
  const EastwardSlope grid(0, 0);
  const std::optional<PolarMeshGeometry> built =
      buildPolarMeshGeometry(grid, SceneLighting{}, false, standingAt(0, 1.5));
  ASSERT_TRUE(built);
  const std::size_t east = 244 * 200 + 50;
  const double d = 39848.30759375851 * 0.99999542;
  EXPECT_NEAR(built->vertices.azimuths[east], std::numbers::pi / 2, 1e-6);
  EXPECT_NEAR(built->vertices.positions[3 * east], d, 0.1);
  EXPECT_NEAR(built->vertices.positions[3 * east + 1], 0, 0.01);
  EXPECT_NEAR(built->vertices.positions[3 * east + 2], -d * d * 0.87 / (2 * 6378137), 0.05);
}

TEST(PolarMeshGeometry, NormalsAndNearGround) {
  // Ground rising 10 % eastwards from 120 m under a camera at 100 m.
  const EastwardSlope grid(120, 0.1);
  const std::optional<PolarMeshGeometry> built =
      buildPolarMeshGeometry(grid, SceneLighting{}, false, standingAt(100, 101.5));
  ASSERT_TRUE(built);
  const TerrainVertexArrays& v = built->vertices;
  const std::vector<double> radii = fineRingRadii();
  for (int ring = 0; ring < 245; ring += 11) {
    const std::size_t at = static_cast<std::size_t>(ring) * 200;  // due north: raw height 120 m
    if (radii[ring] <= 30) {
      EXPECT_EQ(v.normals[3 * at + 2], 1.0f) << radii[ring];
      const double t = radii[ring] / 30;
      EXPECT_NEAR(v.positions[3 * at + 2], 100 + 20 * t * t * (3 - 2 * t), 0.01) << radii[ring];
    } else {
      // The slope's normal: (-0.1, 0, 1) normalised.
      EXPECT_NEAR(v.normals[3 * at], -0.1 / std::sqrt(1.01), 1e-5) << radii[ring];
      EXPECT_NEAR(v.normals[3 * at + 2], 1 / std::sqrt(1.01), 1e-5) << radii[ring];
    }
  }
  // Normal steps: at least 48 m, the ring gap and the column arc.
  EXPECT_EQ(built->sampleSpacings[0], 48.0f);
  EXPECT_NEAR(built->sampleSpacings[244 * 200], 39848.30759375851 * 2 * std::numbers::pi / 200, 0.01);
  EXPECT_EQ(built->sampleSpacings[49000], 48.0f);
}

TEST(PolarMeshGeometry, MissingGroundTakesTheCameraElevation) {
  // No heights anywhere (everything lies south of the void line): a flat disc at 250 m.
  const EastwardSlope grid(0, 0, 89);
  const std::optional<PolarMeshGeometry> built =
      buildPolarMeshGeometry(grid, SceneLighting{}, true, standingAt(250, 251.5));
  ASSERT_TRUE(built);
  EXPECT_EQ(built->vertices.vertexCount, 865);
  EXPECT_EQ(built->vertices.indices.size(), 4968u);
  // The 10 m ring lies flat at the camera's elevation; the 40 km ring below it by the curve.
  EXPECT_NEAR(built->vertices.positions[3 * 72 + 2], 250, 1e-3);
  EXPECT_NEAR(built->vertices.positions[3 * 11 * 72 + 2], 250 - 40000.0 * 40000 * 0.87 / (2 * 6378137), 1.0);
}

TEST(PolarMeshGeometry, StopsBetweenRingsOnceCancelled) {
  const EastwardSlope grid(0, 0);
  int asked = 0;
  const auto cancelled = [&asked] { return ++asked > 3; };
  EXPECT_FALSE(buildPolarMeshGeometry(grid, SceneLighting{}, false, standingAt(0, 1.5), cancelled));
  EXPECT_EQ(asked, 4);
  EXPECT_TRUE(buildPolarMeshGeometry(grid, SceneLighting{}, true, standingAt(0, 1.5), [] { return false; }));
}

TEST(PolarMeshSectors, BoundsCoverTheSectorsThreeRadii) {
  const PolarMeshStanding standing{.cameraLatitude = 46, .cameraLongitude = 7, .metresPerDegreeLongitude = 77329.0};
  // North-facing, 0.5 rad either side, 1 to 3 km: the near ring's edge is the south,
  // the far ring straight ahead the north, the far ring's edges the west and east.
  const common::GeoBox ahead = sectorBounds(standing, 1000, 3000, 0, 0.5);
  EXPECT_NEAR(ahead.south, 46 + 877.5826 / 111320, 1e-9);  // cos 0.5 = 0.8775826
  EXPECT_NEAR(ahead.north, 46 + 3000 / 111320.0, 1e-12);
  EXPECT_NEAR(ahead.west, 7 - 1438.2766 / 77329.0, 1e-9);  // 3000 sin 0.5 = 1438.2766
  EXPECT_NEAR(ahead.east, 7 + 1438.2766 / 77329.0, 1e-9);
  // A whole turn around south and west of the camera: the far ring on every side.
  const common::GeoBox around = sectorBounds(standing, 0, 2000, std::numbers::pi, std::numbers::pi);
  EXPECT_NEAR(around.south, 46 - 2000 / 111320.0, 1e-12);
  EXPECT_NEAR(around.north, 46 + 2000 / 111320.0, 1e-12);
  EXPECT_NEAR(around.west, 7 - 2000 * std::sin(0.4 * std::numbers::pi) / 77329.0, 1e-12);  // 11 azimuths miss due west
}

}  // namespace
}  // namespace orvane::viewfinder
