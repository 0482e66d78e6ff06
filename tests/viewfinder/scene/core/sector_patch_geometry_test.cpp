#include "viewfinder/scene/core/sector_patch_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "viewfinder/scene/core/terrain_shading.h"

namespace orvane::viewfinder {
namespace {

constexpr double kTurn = 2 * std::numbers::pi;

TEST(SectorRingDistances, EvenAndDenseRingsMergedByTheGap) {
  // Dense-from beyond the outer radius: the 150 dense rings all fall on the
  // outer ring and merge into it, leaving the 70 even rings 999 / 69 m apart.
  const std::vector<double> beyond = sectorRingDistances(1, 5000, 1000);
  ASSERT_EQ(beyond.size(), 70u);
  EXPECT_DOUBLE_EQ(beyond[0], 1);
  EXPECT_NEAR(beyond[1], 1 + 999.0 / 69, 1e-9);
  EXPECT_NEAR(beyond[69], 1000, 1e-9);

  // Dense rings 10 / 149 m apart, closer than the 4.5 m gap: after the even
  // rings 10000 / 69 m apart up to 9855.07 m, only 9990, 9990 + 68 × 10 / 149
  // and 9990 + 136 × 10 / 149 m are at least 4.5 m beyond the last kept one;
  // the outer ring itself, 0.87 m further, is not.
  const std::vector<double> tight = sectorRingDistances(0, 9990, 10000);
  ASSERT_EQ(tight.size(), 72u);
  EXPECT_NEAR(tight[68], 68 * 10000.0 / 69, 1e-9);
  EXPECT_NEAR(tight[69], 9990, 1e-9);
  EXPECT_NEAR(tight[70], 9994.563758389262, 1e-9);
  EXPECT_NEAR(tight[71], 9999.127516778524, 1e-9);

  // Dense from the middle: sorted, never closer than the gap, and the far half
  // holds several times the rings of the near half.
  const std::vector<double> middle = sectorRingDistances(1, 500, 1000);
  const double gap = 999 * 0.0004 + 0.5;
  ASSERT_LE(middle.size(), 220u);
  EXPECT_DOUBLE_EQ(middle.front(), 1);
  int near = 0, far = 0;
  for (std::size_t i = 0; i < middle.size(); ++i) {
    if (i > 0) EXPECT_GE(middle[i] - middle[i - 1], gap) << i;
    (middle[i] < 500 ? near : far) += 1;
  }
  EXPECT_EQ(near, 35);  // the even rings 1 + j × 999 / 69 below 500 m: j = 0 … 34
  EXPECT_GT(far, 3 * near);
}

// Level ground at `height`, or none anywhere.
class LevelGround : public common::ElevationGrid {
 public:
  explicit LevelGround(std::optional<double> height) : height_(height) {}
  std::optional<double> elevationAt(double, double) const override { return height_; }

 private:
  std::optional<double> height_;
};

PolarMeshStanding standingAt45(double cameraElevation) {
  return {.eyeAltitude = cameraElevation + 1.7,
          .cameraElevation = cameraElevation,
          .cameraLatitude = 45,
          .cameraLongitude = 7,
          .metresPerDegreeLongitude = 111320 * std::cos(std::numbers::pi / 4)};
}

TEST(SectorPatchGeometry, ALatticeAcrossNorthWoundClockwiseFarRowsFirst) {
  const SceneLighting lighting{};
  const SectorPatchShape shape{
      .heading = 0.05, .halfAngle = 0.3, .innerRadius = 50, .denseFrom = 300, .outerRadius = 400};
  const SectorPatchGeometry g = buildSectorPatchGeometry(LevelGround(100), 30, lighting, standingAt45(100), shape);
  const std::vector<double> rings = sectorRingDistances(50, 300, 400);
  ASSERT_EQ(g.rings, static_cast<int>(rings.size()));
  const TerrainVertexArrays& v = g.vertices;
  ASSERT_EQ(v.vertexCount, g.rings * 200);
  ASSERT_EQ(v.positions.size(), 3u * v.vertexCount);
  ASSERT_EQ(v.colours.size(), static_cast<std::size_t>(v.vertexCount));

  // Column 0 lies 0.25 rad west of north, column 199 0.35 rad east of it.
  EXPECT_NEAR(v.azimuths[0], kTurn - 0.25, 1e-6);
  EXPECT_NEAR(v.azimuths[199], 0.35, 1e-6);
  for (int at = 0; at < v.vertexCount; ++at) {
    ASSERT_GE(v.azimuths[at], 0) << at;
    ASSERT_LT(v.azimuths[at], kTurn) << at;
    const int ring = at / 200, column = at % 200;
    const double east = v.positions[3 * at], north = v.positions[3 * at + 1];
    // The flat 111320 m/° frame the samples are placed on is within 0.2 % of the ellipsoid here.
    EXPECT_NEAR(std::hypot(east, north), rings[ring], rings[ring] * 4e-3) << at;
    const double bearing = std::atan2(east, north);
    EXPECT_NEAR(std::remainder(bearing - (0.05 - 0.3 + column * 0.6 / 199), kTurn), 0, 3e-3) << at;
    EXPECT_NEAR(v.latitudes[at], 45 + std::cos(0.05 - 0.3 + column * 0.6 / 199) * rings[ring] / 111320, 1e-12);
    EXPECT_EQ(v.colours[at], shadeTerrainVertex(lighting, lighting.lightUp)) << at;
  }

  ASSERT_EQ(v.indices.size(), static_cast<std::size_t>(g.rings - 1) * 199 * 6);
  // The first triangle is (far 0, far 1, near 0) of the outermost pair, the last touches ring 0.
  const int outer = (g.rings - 1) * 200;
  EXPECT_EQ(v.indices[0], outer);
  EXPECT_EQ(v.indices[1], outer + 1);
  EXPECT_EQ(v.indices[2], outer - 200);
  EXPECT_LT(v.indices.back(), 200);
  for (std::size_t t = 0; t < v.indices.size(); t += 3) {
    const int a = v.indices[t], b = v.indices[t + 1], c = v.indices[t + 2];
    // No triangle joins the sector's two edges.
    ASSERT_LE(std::max({a % 200, b % 200, c % 200}) - std::min({a % 200, b % 200, c % 200}), 1) << t;
    const auto x = [&](int i) { return static_cast<double>(v.positions[3 * i]); };
    const auto y = [&](int i) { return static_cast<double>(v.positions[3 * i + 1]); };
    const double cross = (x(b) - x(a)) * (y(c) - y(a)) - (y(b) - y(a)) * (x(c) - x(a));
    ASSERT_LT(cross, 0) << "triangle " << t / 3 << " is not clockwise seen from above";
  }
}

// Ground a × e³ metres with e the metres east of longitude 7, plus `base`:
// the central difference of its east slope over ±s at e = 0 is 3a·0 + a·s²,
// so a vertex due north of the camera tells the normal's step.
class CubicEastward : public common::ElevationGrid {
 public:
  CubicEastward(double base, double metresPerDegreeLongitude) : base_(base), m_(metresPerDegreeLongitude) {}
  std::optional<double> elevationAt(double, double longitude) const override {
    const double e = (longitude - 7) * m_;
    return base_ + kA * e * e * e;
  }
  static constexpr double kA = 1e-6;

 private:
  double base_, m_;
};

TEST(SectorPatchGeometry, NormalsTakeTheWidestOfFortyEightMetresTheGridAndTheColumnArc) {
  struct Case {
    const char* what;
    double ring, gridSpacing, halfAngle, groundAboveCamera;
    std::optional<double> step;  // none: straight up
  };
  const Case cases[] = {
      {"48 m floor", 1000, 30, 0.2, -5, 48},
      {"1.2 × a 92.8 m grid", 1000, 92.8, 0.2, -5, 1.2 * 92.8},
      {"the column arc 2 × 0.5 × 30000 / 199", 30000, 92.8, 0.5, -5, 30000.0 / 199},
      {"ground lowered within 30 m faces up", 20, 92.8, 0.2, 10, std::nullopt},
  };
  for (const Case& c : cases) {
    const PolarMeshStanding standing = standingAt45(100);
    const CubicEastward ground(100 + c.groundAboveCamera, standing.metresPerDegreeLongitude);
    // Column 0 due north: heading = half angle.
    const SectorPatchGeometry g = buildSectorPatchGeometry(ground, c.gridSpacing, SceneLighting{}, standing,
                                                           {.heading = c.halfAngle,
                                                            .halfAngle = c.halfAngle,
                                                            .innerRadius = c.ring,
                                                            .denseFrom = c.ring,
                                                            .outerRadius = c.ring + 1000});
    const std::vector<float>& n = g.vertices.normals;
    EXPECT_NEAR(n[1], 0, 1e-7) << c.what;
    if (!c.step) {
      EXPECT_EQ(n[0], 0) << c.what;
      EXPECT_EQ(n[2], 1) << c.what;
      continue;
    }
    // u = −a s², the normal (u, 0, 1) / |…|.
    const double u = -CubicEastward::kA * *c.step * *c.step;
    EXPECT_NEAR(n[0], u / std::sqrt(1 + u * u), 2e-6) << c.what;
  }
}

TEST(SectorPatchGeometry, MissingGroundTakesTheCameraElevation) {
  const SectorPatchShape shape{
      .heading = 1, .halfAngle = 0.1, .innerRadius = 100, .denseFrom = 100, .outerRadius = 2000};
  const SectorPatchGeometry none =
      buildSectorPatchGeometry(LevelGround(std::nullopt), 30, SceneLighting{}, standingAt45(250), shape);
  const SectorPatchGeometry level =
      buildSectorPatchGeometry(LevelGround(250), 30, SceneLighting{}, standingAt45(250), shape);
  EXPECT_EQ(none.vertices.positions, level.vertices.positions);
}

}  // namespace
}  // namespace orvane::viewfinder
