#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <numbers>

#include "viewfinder/painter/scene_preview_builder.h"
#include "viewfinder/scene/core/terrain_shading.h"

namespace orvane::viewfinder {
namespace {

constexpr double kDegree = std::numbers::pi / 180;

// A tile of 46..47° N, 7..8° E whose ground rises `rise` metres per sample
// column towards the east (240 intervals: about 325 m a column at 46.5°).
std::shared_ptr<const geodata::HgtTile> tileRisingEast(int rise) {
  auto tile = std::make_shared<geodata::HgtTile>();
  tile->latitude = 46;
  tile->longitude = 7;
  tile->intervals = 240;
  tile->samples.resize(241 * 241);
  for (int row = 0; row <= 240; ++row) {
    for (int col = 0; col <= 240; ++col) tile->samples[static_cast<std::size_t>(row * 241 + col)] = 500 + rise * col;
  }
  return tile;
}

SceneLighting sunAt(double altitude, double azimuth) {
  SceneLighting l = daylightLighting(altitude, azimuth);
  return l;
}

int red(std::uint32_t argb) { return static_cast<int>((argb >> 16) & 0xFF); }

TEST(ScenePreviewLighting, TheSceneLoadsLightShadesEveryTerrainVertex) {
  // Flat ground under a Sun at 30°: every normal points up, d = sin 30° =
  // 0.5, so the brightness is (0.40 + 0.60 · 0.5) · 1 = 0.7 and red, whose
  // tint is 1, is round(178.5) = 179.
  const SceneLighting sun = sunAt(30, 180);
  const ScenePreview flat = buildElevationScenePreview({46.5, 7.5}, tileRisingEast(0), false, sun);
  const TerrainMesh& mesh = flat.inputs.baseMesh;
  ASSERT_EQ(mesh.colours.size(), static_cast<std::size_t>(mesh.vertexCount));
  for (const std::uint32_t colour : mesh.colours) {
    ASSERT_EQ(colour >> 24, 0xFFu);
    ASSERT_EQ(red(colour), 179);
  }
  EXPECT_EQ(flat.inputs.lighting, sun);

  // Ground rising to the east faces the western Sun and turns from the eastern one.
  const ScenePreview slope = buildElevationScenePreview({46.5, 7.5}, tileRisingEast(30), false, sunAt(30, 270));
  const ScenePreview away = buildElevationScenePreview({46.5, 7.5}, tileRisingEast(30), false, sunAt(30, 90));
  const std::size_t v = slope.inputs.baseMesh.colours.size() / 2;
  EXPECT_GT(red(slope.inputs.baseMesh.colours[v]), 179);
  EXPECT_LT(red(away.inputs.baseMesh.colours[v]), 179);
  // By hand: a slope of 30 m in 325.2 m, the light from the west at 30°.
  const double perColumn = 111320 * std::cos(46.5 * kDegree) / 240;
  const double u = 30 / perColumn;
  const double d = (u * std::cos(30 * kDegree) + std::sin(30 * kDegree)) / std::sqrt(u * u + 1);
  EXPECT_NEAR(red(slope.inputs.baseMesh.colours[v]), std::lround(255 * (0.40 + 0.60 * d)), 1);
}

TEST(ScenePreviewLighting, ThePreviewWithoutALightKeepsItsDrapeShading) {
  const ScenePreview preview = buildElevationScenePreview({46.5, 7.5}, tileRisingEast(10), false);
  EXPECT_TRUE(preview.inputs.baseMesh.colours.empty());
  EXPECT_EQ(preview.inputs.lighting, kPreviewLighting);
}

TEST(ScenePreviewLighting, PreviewBuildingsAreLitFaceByFace) {
  const ScenePreview preview = buildGeneratedScenePreview();
  ASSERT_FALSE(preview.inputs.models.empty());
  const ModelInstance& town = *preview.inputs.models.front();
  // Six box buildings: four walls of two triangles and a roof of two each.
  ASSERT_EQ(town.triangleCount(), 60);
  ASSERT_EQ(town.colours.size(), 180u);
  // The darkest corner of the faces turned to each side; every face one colour.
  std::map<char, int> darkest{{'n', 255}, {'s', 255}, {'e', 255}, {'w', 255}};
  for (int f = 0; f < 60; ++f) {
    EXPECT_EQ(town.colours[f * 3 + 1], town.colours[f * 3]) << f;
    EXPECT_EQ(town.colours[f * 3 + 2], town.colours[f * 3]) << f;
    const double* v = town.vertices.data() + f * 9;
    const double ux = v[3] - v[0], uy = v[4] - v[1], uz = v[5] - v[2];
    const double wx = v[6] - v[0], wy = v[7] - v[1], wz = v[8] - v[2];
    const double nx = uy * wz - uz * wy, ny = uz * wx - ux * wz, nz = ux * wy - uy * wx;
    if (std::fabs(nz) > std::hypot(nx, ny)) continue;  // roof
    const char side = std::fabs(ny) > std::fabs(nx) ? (ny > 0 ? 'n' : 's') : (nx > 0 ? 'e' : 'w');
    darkest[side] = std::min(darkest[side], red(town.colours[f * 3]));
  }
  // The light comes from the south-west: the north walls are the darkest.
  EXPECT_LT(darkest['n'], darkest['s']);
  EXPECT_LT(darkest['n'], darkest['w']);
  EXPECT_LE(darkest['n'], darkest['e']);
}

}  // namespace
}  // namespace orvane::viewfinder
