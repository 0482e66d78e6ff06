#include "viewfinder/panorama/core/panorama_sample_warp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "viewfinder/panorama/core/panorama_sphere_sampling.h"

namespace orvane::viewfinder {
namespace {

TEST(PanoramaSampleWarpTest, CapturePointsTurnWithTheViewThenScale) {
  // A 1200 x 800 view; an odd turn stands its frame on end (800 x 1200).
  struct Case {
    int quarterTurns;
    WarpPoint point;
    WarpPoint expected;
  };
  const std::vector<Case> cases = {
      {0, {300, 100}, {600, 200}},
      {1, {300, 100}, {1400, 600}},
      {2, {300, 100}, {1800, 1400}},
      {3, {300, 100}, {200, 1800}},
      // Turned clockwise a quarter, the view's top-left corner sits at the
      // frame's top-right and its top-right corner at the frame's bottom-right.
      {1, {0, 0}, {1600, 0}},
      {1, {1200, 0}, {1600, 2400}},
      // Half a turn puts the bottom-right corner at the top-left.
      {2, {1200, 800}, {0, 0}},
      // Three quarters: the top-left corner goes to the bottom-left.
      {3, {0, 0}, {0, 2400}},
      // Turns count modulo 4, backwards too.
      {5, {300, 100}, {1400, 600}},
      {-1, {300, 100}, {200, 1800}},
      {-2, {300, 100}, {1800, 1400}},
  };
  for (const Case& c : cases) {
    const bool odd = c.quarterTurns % 2 != 0;
    const SampleCaptureFrame frame{odd ? 800.0 : 1200.0, odd ? 1200.0 : 800.0, c.quarterTurns, 2};
    EXPECT_EQ(mapSamplePoint(frame, c.point), c.expected) << c.quarterTurns << " " << c.point.x << "," << c.point.y;
  }
}

// Whether p lies strictly inside triangle (a, b, c).
bool strictlyInside(WarpPoint p, WarpPoint a, WarpPoint b, WarpPoint c) {
  const auto side = [](WarpPoint u, WarpPoint v, WarpPoint w) {
    return (v.x - u.x) * (w.y - u.y) - (v.y - u.y) * (w.x - u.x);
  };
  const double d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
  return (d1 > 0 && d2 > 0 && d3 > 0) || (d1 < 0 && d2 < 0 && d3 < 0);
}

TEST(PanoramaSampleWarpTest, TheSamplesCoverEveryCellOfThePanoramaOnce) {
  const std::vector<PanoramaSampleDirection> directions = planPanoramaSamples(1200, 800);
  const PanoramaSampleLayout maps = buildPanoramaSampleLayout(1200, 800, directions);
  constexpr double kWidth = 1024, kHeight = 512;  // 4 px per cell
  const SampleCaptureFrame frame{1200, 800, 0, 1};
  // Two probe points per cell, one each side of its diagonal, counted by
  // every triangle of every sample that holds them.
  std::vector<int> hits(static_cast<std::size_t>(2 * 256 * 128), 0);
  for (std::size_t k = 0; k < directions.size(); ++k) {
    const std::optional<WarpTriangles> mesh = buildSampleMesh(maps, static_cast<int>(k), kHeight, kWidth, frame);
    ASSERT_TRUE(mesh.has_value()) << k;
    ASSERT_EQ(mesh->positions.size(), mesh->textures.size());
    for (std::size_t i = 0; i + 2 < mesh->positions.size(); i += 3) {
      const WarpPoint a = mesh->positions[i], b = mesh->positions[i + 1], c = mesh->positions[i + 2];
      const int left = static_cast<int>(std::floor(std::min({a.x, b.x, c.x}) / 4));
      const int top = static_cast<int>(std::floor(std::min({a.y, b.y, c.y}) / 4));
      const int right = static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}) / 4));
      const int bottom = static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}) / 4));
      for (int row = std::max(top, 0); row < std::min(bottom, 128); ++row) {
        for (int column = std::max(left, 0); column < std::min(right, 256); ++column) {
          const WarpPoint probes[2] = {{(column + 0.7) * 4, (row + 0.3) * 4}, {(column + 0.3) * 4, (row + 0.7) * 4}};
          for (int p = 0; p < 2; ++p) {
            if (strictlyInside(probes[p], a, b, c)) ++hits[static_cast<std::size_t>(2 * (row * 256 + column) + p)];
          }
        }
      }
      // Each corner's texture point lies inside the 1200 x 800 capture.
      for (std::size_t j = i; j < i + 3; ++j) {
        ASSERT_TRUE(mesh->textures[j].x >= 1 && mesh->textures[j].x <= 1199) << mesh->textures[j].x;
        ASSERT_TRUE(mesh->textures[j].y >= 1 && mesh->textures[j].y <= 799) << mesh->textures[j].y;
      }
    }
  }
  // No seam, pole or gap between the views is left out, nothing is drawn twice.
  for (std::size_t cell = 0; cell < hits.size(); ++cell) {
    ASSERT_EQ(hits[cell], 1) << "cell " << cell / 2 % 256 << ", " << cell / 2 / 256;
  }
}

TEST(PanoramaSampleWarpTest, NodesTakeTheCapturePointOfTheirDirection) {
  const std::vector<PanoramaSampleDirection> directions = planPanoramaSamples(1200, 800);
  const PanoramaSampleLayout maps = buildPanoramaSampleLayout(1200, 800, directions);
  // North on the horizon is the centre of the northward view; 45 degrees up
  // north lies a quarter of the 180 degree height (200 px) above it.
  struct Case {
    SampleCaptureFrame frame;
    WarpPoint horizon;
    WarpPoint up45;
  };
  const std::vector<Case> cases = {
      {{1200, 800, 0, 1}, {600, 400}, {600, 200}},
      // Turned a quarter clockwise, "up" points right in the capture; at scale 2.
      {{800, 1200, 1, 2}, {800, 1200}, {1200, 1200}},
  };
  for (const Case& c : cases) {
    const std::optional<WarpTriangles> mesh = buildSampleMesh(maps, 0, 256, 512, c.frame);
    ASSERT_TRUE(mesh.has_value());
    int found = 0;
    for (std::size_t i = 0; i < mesh->positions.size(); ++i) {
      // Node (0, 64) at the canvas's left edge halfway down; node (0, 32) a quarter down.
      const WarpPoint p = mesh->positions[i];
      if (p == WarpPoint{0, 128}) {
        EXPECT_NEAR(mesh->textures[i].x, c.horizon.x, 1e-3);
        EXPECT_NEAR(mesh->textures[i].y, c.horizon.y, 1e-3);
        ++found;
      } else if (p == WarpPoint{0, 64}) {
        EXPECT_NEAR(mesh->textures[i].x, c.up45.x, 1e-3);
        EXPECT_NEAR(mesh->textures[i].y, c.up45.y, 1e-3);
        ++found;
      }
    }
    EXPECT_GT(found, 1);
  }
}

TEST(PanoramaSampleWarpTest, ASampleOwningNoCellGivesNothing) {
  // A second view along the first never looks closer to a cell than it.
  const std::vector<PanoramaSampleDirection> directions = {{0, 0}, {120, 0}, {240, 0}, {0, 0}};
  const PanoramaSampleLayout maps = buildPanoramaSampleLayout(1200, 800, directions);
  const SampleCaptureFrame frame{1200, 800, 0, 1};
  EXPECT_TRUE(buildSampleMesh(maps, 0, 256, 512, frame).has_value());
  EXPECT_FALSE(buildSampleMesh(maps, 3, 256, 512, frame).has_value());
}

}  // namespace
}  // namespace orvane::viewfinder
