#include "viewfinder/panorama/core/panorama_warp_mesh.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orvane::viewfinder {
namespace {

// The plain equirectangular canvas: u runs 0 to 360 degrees, v from 90 to -90.
std::optional<SkyDirection> rectangular(double u, double v) { return SkyDirection{u * 360, 90 - v * 180}; }

// A little planet: the nadir at the centre, the horizon at radius 0.35, nothing beyond radius 0.5.
std::optional<SkyDirection> littlePlanet(double u, double v) {
  const double x = u - 0.5, y = v - 0.5, r = std::hypot(x, y);
  if (r > 0.5) return std::nullopt;
  return SkyDirection{std::fmod(std::atan2(x, -y) * 180 / M_PI + 360, 360), r / 0.35 * 90 - 90};
}

void expectVector(const std::array<double, 3>& got, const std::array<double, 3>& want) {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], 1e-12) << i;
}

TEST(PanoramaWarpMesh, RotationAboutTheTiltedNorthAxis) {
  const std::array<double, 3> v{0.3, 0.4, std::sqrt(0.75)};
  EXPECT_EQ(rotateAboutTiltedNorthAxis(v, 0, 30), v);
  expectVector(rotateAboutTiltedNorthAxis({0, 0, 1}, 90, 0), {1, 0, 0});  // up turns east
  expectVector(rotateAboutTiltedNorthAxis({0, 1, 0}, 77, 0), {0, 1, 0});  // the axis stays
  // About the pole axis (d = 90) the rotation turns azimuths.
  expectVector(rotateAboutTiltedNorthAxis({0, 1, 0}, 90, 90), {-1, 0, 0});
  const auto turned = rotateAboutTiltedNorthAxis(v, 33, 20);
  EXPECT_NEAR(turned[0] * turned[0] + turned[1] * turned[1] + turned[2] * turned[2], 1, 1e-12);
}

TEST(PanoramaWarpMesh, GridNodesMapToTheSceneImage) {
  const auto grid = buildWarpGrid(rectangular, 0, 0, 4096, 2048);
  ASSERT_EQ(grid.size(), 97u * 97);
  const WarpNode& middle = grid[48 * 97 + 24];
  EXPECT_EQ(middle.column, 24);
  EXPECT_EQ(middle.row, 48);
  ASSERT_TRUE(middle.texture);
  EXPECT_NEAR(middle.texture->x, 1024, 1e-9);
  EXPECT_NEAR(middle.texture->y, 1024, 1e-9);
  // With a rotation, the direction is turned and read back: 90 degrees about the north axis turns the zenith east.
  const auto turned = buildWarpGrid(rectangular, 90, 0, 4096, 2048);
  ASSERT_TRUE(turned[0].texture);
  EXPECT_NEAR(turned[0].texture->x, 1024, 1e-6);  // azimuth 90
  EXPECT_NEAR(turned[0].texture->y, 1024, 1e-6);  // altitude 0
}

TEST(PanoramaWarpMesh, TrianglesAcrossTheSeamRepeatTheImage) {
  WarpNode a{0, 0, WarpPoint{10, 5}}, b{1, 0, WarpPoint{15, 5}}, c{1, 1, WarpPoint{4090, 9}};
  std::vector<WarpPoint> positions, textures;
  emitWarpTriangle({&a, &b, &c}, 960, 480, 4096, positions, textures);
  EXPECT_EQ(textures, (std::vector<WarpPoint>{{4106, 5}, {4111, 5}, {4090, 9}}));
  EXPECT_EQ(positions, (std::vector<WarpPoint>{{0, 0}, {10, 0}, {10, 5}}));
  // Within half the width nothing moves.
  WarpNode d{2, 2, WarpPoint{2000, 9}};
  emitWarpTriangle({&a, &b, &d}, 960, 480, 4096, positions, textures);
  EXPECT_EQ(textures[3].x, 10);
  EXPECT_EQ(textures[5].x, 2000);
}

TEST(PanoramaWarpMesh, CellsOutsideTheProjectionStayEmpty) {
  WarpNode full{0, 0, WarpPoint{1, 1}}, empty{1, 0, std::nullopt};
  EXPECT_FALSE(isWarpCellIncomplete({&full, &full, &full, &full}));
  EXPECT_TRUE(isWarpCellIncomplete({&full, &full, &empty, &full}));

  const auto all = warpTriangles(buildWarpGrid(rectangular, 0, 0, 4096, 2048), 960, 480, 4096);
  EXPECT_EQ(all.positions.size(), 96u * 96 * 6);
  EXPECT_EQ(all.textures.size(), all.positions.size());
  // The little planet's disc: cells touching its outside are left out, the corners of the canvas stay empty.
  const auto disc = warpTriangles(buildWarpGrid(littlePlanet, 0, 0, 4096, 2048), 800, 800, 4096);
  EXPECT_LT(disc.positions.size(), all.positions.size() * 80 / 100);
  EXPECT_GT(disc.positions.size(), all.positions.size() * 70 / 100);
  for (const WarpPoint& p : disc.positions) EXPECT_LE(std::hypot(p.x - 400, p.y - 400), 400 + 1e-9);
}

TEST(PanoramaWarpMesh, OverlayGridAndCoveredCells) {
  EXPECT_EQ(overlayGridFor(true, 2), (OverlayGrid{140, 140}));
  EXPECT_EQ(overlayGridFor(false, 2), (OverlayGrid{180, 90}));
  EXPECT_EQ(overlayGridFor(false, 10), (OverlayGrid{180, 24}));   // at least 24 rows
  EXPECT_EQ(overlayGridFor(false, 0.5), (OverlayGrid{180, 140}));  // at most 140
  EXPECT_EQ(overlayGridFor(false, 180.0 / 24.4), (OverlayGrid{180, 24}));

  // A shot frame around azimuth 90 at the horizon: the canvas's cell centres decide.
  const auto frame = [](const std::array<double, 3>& d) { return d[0] > std::cos(10 * M_PI / 180); };
  const OverlayGrid grid = overlayGridFor(false, 2);
  EXPECT_TRUE(isOverlayCellCovered(45, 45, grid, rectangular, frame));   // az 90.5, alt -0.5
  EXPECT_FALSE(isOverlayCellCovered(60, 45, grid, rectangular, frame));  // az 120.5
  EXPECT_FALSE(isOverlayCellCovered(0, 0, overlayGridFor(true, 1), littlePlanet, frame));  // outside the disc
}

}  // namespace
}  // namespace orvane::viewfinder
