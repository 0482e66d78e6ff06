#include "viewfinder/models/core/triangle_depth_passes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "raster_test_canvas.h"
#include "viewfinder/models/core/software_rasterizer.h"

namespace orvane::viewfinder {
namespace {

constexpr int kWidth = 96;
constexpr int kHeight = 72;

struct Tri {
  double x[3], y[3], z[3];
  std::uint32_t color;
};

// The brute-force reference: every pixel centre tested against every
// triangle by its barycentric coordinates, 1/z interpolated from them.
struct Reference {
  // Largest 1/z at the point, or −∞ outside every triangle; `owner` the
  // triangle that gives it.
  static double nearest(const std::vector<Tri>& tris, double px, double py, int* owner = nullptr) {
    double best = -std::numeric_limits<double>::infinity();
    for (std::size_t t = 0; t < tris.size(); ++t) {
      const Tri& s = tris[t];
      const double d = (s.y[1] - s.y[2]) * (s.x[0] - s.x[2]) + (s.x[2] - s.x[1]) * (s.y[0] - s.y[2]);
      const double l0 = ((s.y[1] - s.y[2]) * (px - s.x[2]) + (s.x[2] - s.x[1]) * (py - s.y[2])) / d;
      const double l1 = ((s.y[2] - s.y[0]) * (px - s.x[2]) + (s.x[0] - s.x[2]) * (py - s.y[2])) / d;
      const double l2 = 1 - l0 - l1;
      if (l0 < 0 || l1 < 0 || l2 < 0) continue;
      const double q = l0 / s.z[0] + l1 / s.z[1] + l2 / s.z[2];
      if (q > best) {
        best = q;
        if (owner) *owner = static_cast<int>(t);
      }
    }
    return best;
  }
  // Fraction of the pixel covered by any triangle, 16 × 16 samples.
  static double covered(const std::vector<Tri>& tris, int c, int r) {
    int hits = 0;
    for (int i = 0; i < 16; ++i) {
      for (int j = 0; j < 16; ++j) {
        if (nearest(tris, c + (i + 0.5) / 16, r + (j + 0.5) / 16) > -1) ++hits;
      }
    }
    return hits / 256.0;
  }
};

double distanceToSegment(double px, double py, double ax, double ay, double bx, double by) {
  const double dx = bx - ax, dy = by - ay;
  const double t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
  return std::hypot(px - ax - t * dx, py - ay - t * dy);
}

double distanceToAnyEdge(const std::vector<Tri>& tris, double px, double py) {
  double best = std::numeric_limits<double>::infinity();
  for (const Tri& s : tris) {
    for (int e = 0; e < 3; ++e) {
      best = std::min(best, distanceToSegment(px, py, s.x[e], s.y[e], s.x[(e + 1) % 3], s.y[(e + 1) % 3]));
    }
  }
  return best;
}

void queue(SoftwareRasterizer& raster, const std::vector<Tri>& tris) {
  for (const Tri& t : tris) {
    raster.addTriangle(static_cast<std::int32_t>(t.color), t.x[0], t.y[0], t.z[0], t.x[1], t.y[1], t.z[1], t.x[2],
                       t.y[2], t.z[2]);
  }
}

// Overlapping opaque triangles at well separated depths, some tilted in
// depth, some reaching off the canvas.
std::vector<Tri> randomScene(unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> x(-20, kWidth + 20), y(-20, kHeight + 20), tilt(0.9, 1.1);
  std::vector<Tri> tris;
  for (int t = 0; t < 10; ++t) {
    Tri s;
    const double base = 20.0 * (t + 1);
    for (int k = 0; k < 3; ++k) {
      s.x[k] = x(rng);
      s.y[k] = y(rng);
      s.z[k] = base * tilt(rng);
    }
    s.color = 0xFF000000u | static_cast<std::uint32_t>(rng() & 0xFFFFFF);
    tris.push_back(s);
  }
  return tris;
}

TEST(TriangleDepthPassesTest, DepthPlaneAndColoursMatchTheBruteForceRenderer) {
  for (unsigned seed : {1u, 2u, 3u, 4u}) {
    const std::vector<Tri> tris = randomScene(seed);
    RasterBuffers buffers;
    RecordingCanvas canvas(kWidth + 1, kHeight + 1);
    SoftwareRasterizer raster(canvas, kWidth, kHeight, buffers);
    queue(raster, tris);
    raster.flushFrame();
    int interiorChecked = 0, outsideChecked = 0;
    for (int r = 0; r < kHeight; ++r) {
      for (int c = 0; c < kWidth; ++c) {
        const double px = c + 0.5, py = r + 0.5;
        const double edge = distanceToAnyEdge(tris, px, py);
        int owner = -1;
        const double q = Reference::nearest(tris, px, py, &owner);
        if (edge > 0.01 && c >= buffers.regionLeft && r >= buffers.regionTop) {
          const float stored = buffers.depth[buffers.pixelIndex(c, r)];
          if (owner < 0) {
            EXPECT_EQ(stored, -std::numeric_limits<float>::infinity()) << c << "," << r;
          } else {
            EXPECT_NEAR(stored, q, 1e-6 * q) << c << "," << r << " seed " << seed;
          }
        }
        // A pixel whose square lies 1.5 px inside one surface is that
        // surface's opaque colour; one as far from every triangle is empty.
        if (edge > 1.5) {
          const std::uint32_t expected = owner < 0 ? 0u : tris[owner].color;
          EXPECT_EQ(canvas.pixel(c, r), expected) << c << "," << r << " seed " << seed;
          ++(owner < 0 ? outsideChecked : interiorChecked);
        }
      }
    }
    EXPECT_GT(interiorChecked, 1000);
    EXPECT_GT(outsideChecked, 50);
  }
}

TEST(TriangleDepthPassesTest, AMeshCoversItsSeamsWholeAndItsOutlineByArea) {
  // A fan of eight triangles around a centre, one plane, one colour.
  std::vector<Tri> tris;
  const double cx = 47.3, cy = 35.6;
  for (int k = 0; k < 8; ++k) {
    const double a0 = k * M_PI / 4 + 0.2, a1 = (k + 1) * M_PI / 4 + 0.2;
    tris.push_back({{cx, cx + 30 * std::cos(a0), cx + 30 * std::cos(a1)},
                    {cy, cy + 30 * std::sin(a0), cy + 30 * std::sin(a1)},
                    {50, 50, 50},
                    0xFF336699u});
  }
  RasterBuffers buffers;
  RecordingCanvas canvas(kWidth + 1, kHeight + 1);
  SoftwareRasterizer raster(canvas, kWidth, kHeight, buffers);
  queue(raster, tris);
  raster.flushFrame();
  double total = 0, reference = 0;
  for (int r = 0; r < kHeight; ++r) {
    for (int c = 0; c < kWidth; ++c) {
      const std::uint32_t p = canvas.pixel(c, r);
      const double alpha = (p >> 24) / 255.0;
      const double expected = Reference::covered(tris, c, r);
      total += alpha;
      reference += expected;
      // Two sub-scanlines per pixel: an outline pixel is off by at most the
      // quarter of the pixel each one stands for, plus rounding.
      EXPECT_NEAR(alpha, expected, 0.26) << c << "," << r;
      if (expected == 1) {
        // Inner seams add up to a whole pixel.
        EXPECT_GE(p >> 24, 250u) << c << "," << r;
      }
      if (p != 0) EXPECT_EQ(p & 0xFFFFFF, 0x336699u) << c << "," << r;
    }
  }
  EXPECT_NEAR(total, reference, 0.01 * reference);
}

struct Frame {
  RasterBuffers buffers;
  RecordingCanvas canvas{40, 40};
  SoftwareRasterizer raster{canvas, 40, 40, buffers};
  float depthAt(int c, int r) const { return buffers.depth[buffers.pixelIndex(c, r)]; }
};

TEST(TriangleDepthPassesTest, EdgesThroughPixelCentresOwnThePixelOnBothSides) {
  Frame f;
  // Left edge at x = 2.5 and right edge at x = 5.5, both through centres.
  f.raster.addTriangle(static_cast<std::int32_t>(0xFF0000FFu), 2.5, 0, 10, 5.5, 0, 10, 2.5, 30, 10);
  f.raster.addTriangle(static_cast<std::int32_t>(0xFF0000FFu), 5.5, 0, 10, 5.5, 30, 10, 2.5, 30, 10);
  ASSERT_TRUE(f.buffers.prepareFrameRegion());
  rasterizeDepthPass(f.buffers);
  const float none = -std::numeric_limits<float>::infinity();
  EXPECT_EQ(f.depthAt(2, 10), 0.1f);
  EXPECT_EQ(f.depthAt(5, 10), 0.1f);
  EXPECT_EQ(f.depthAt(6, 10), none);
  EXPECT_EQ(f.buffers.regionLeft, 2);
}

TEST(TriangleDepthPassesTest, AHorizontalEdgeOnTheCentreLineAddsNoCrossing) {
  Frame f;
  f.raster.addTriangle(static_cast<std::int32_t>(0xFF0000FFu), 0, 2.5, 10, 8, 2.5, 10, 0, 10.5, 10);
  ASSERT_TRUE(f.buffers.prepareFrameRegion());
  const auto span = scanlineSpan(f.buffers, 2.5, 0, 2.5, 8, 2.5, 0, 10.5);
  ASSERT_TRUE(span);
  EXPECT_DOUBLE_EQ(span->left, 0);
  EXPECT_DOUBLE_EQ(span->right, 8);
  // The lower end of an edge does not count: the apex row has no span.
  EXPECT_FALSE(scanlineSpan(f.buffers, 10.5, 0, 2.5, 8, 2.5, 0, 10.5));
  // Spans are clipped to the region's columns.
  const auto clipped = scanlineSpan(f.buffers, 3, -5, 2.5, 80, 2.5, -5, 10.5);
  ASSERT_TRUE(clipped);
  EXPECT_EQ(clipped->left, f.buffers.regionLeft);
  EXPECT_EQ(clipped->right, f.buffers.regionLeft + f.buffers.regionWidth);
  rasterizeDepthPass(f.buffers);
  for (int c = 0; c < 8; ++c) EXPECT_EQ(f.depthAt(c, 2), 0.1f) << c;
}

TEST(TriangleDepthPassesTest, CoplanarTrianglesKeepTheFirstDepthAndMixTheirColours) {
  Frame f;
  f.raster.markOccludableArea(0, 0, 39, 39);
  f.raster.setOccludable(true);
  f.raster.addTriangle(static_cast<std::int32_t>(0xFFFF0000u), 0, 0, 10, 30, 0, 10, 0, 30, 10);
  f.raster.setOccludable(false);
  f.raster.addTriangle(static_cast<std::int32_t>(0xFF0000FFu), 0, 0, 10, 30, 0, 10, 0, 30, 10);
  f.raster.flushFrame();
  EXPECT_EQ(f.buffers.depthOwner[f.buffers.pixelIndex(5, 5)], 1);
  // Each adds a whole pixel: the mean colour at full alpha.
  EXPECT_EQ(f.canvas.pixel(5, 5), 0xFF800080u);
}

TEST(TriangleDepthPassesTest, OnlySurfacesWithinTheSlopeToleranceAddColour) {
  struct Case {
    double backDepth;
    std::uint32_t expected;
  };
  // The front plane at 10 m; a back plane at 10.1 m (1/z 0.099) is far more
  // than 1.5 slopes (0 for flat planes) plus 1.2e-7 × 1/z behind it.
  for (const Case& c : {Case{10.1, 0xFFFF0000u}, Case{10.0000001, 0xFF800080u}}) {
    Frame f;
    f.raster.addTriangle(static_cast<std::int32_t>(0xFFFF0000u), 0, 0, 10, 30, 0, 10, 0, 30, 10);
    f.raster.addTriangle(static_cast<std::int32_t>(0xFF0000FFu), 0, 0, c.backDepth, 30, 0, c.backDepth, 0, 30,
                         c.backDepth);
    f.raster.flushFrame();
    EXPECT_EQ(f.canvas.pixel(5, 5), c.expected) << c.backDepth;
  }
}

TEST(TriangleDepthPassesTest, ATransparentTriangleSetsTheDepthButAddsNoColour) {
  Frame f;
  f.raster.addTriangle(0x00FFFFFF, 0, 0, 5, 30, 0, 5, 0, 30, 5);
  f.raster.addTriangle(static_cast<std::int32_t>(0xFF0000FFu), 0, 0, 10, 30, 0, 10, 0, 30, 10);
  f.raster.flushFrame();
  EXPECT_EQ(f.depthAt(5, 5), 0.2f);
  EXPECT_EQ(f.buffers.coverage[f.buffers.pixelIndex(5, 5)], 0);
  EXPECT_EQ(f.canvas.pixel(5, 5), 0u);
}

TEST(TriangleDepthPassesTest, ASliverBetweenTheSubScanlinesAddsNothing) {
  Frame f;
  f.raster.addTriangle(static_cast<std::int32_t>(0xFF0000FFu), 0, 5.3, 10, 30, 5.3, 10, 0, 5.7, 10);
  f.raster.flushFrame();
  for (float k : std::vector<float>(f.buffers.coverage.begin(),
                                    f.buffers.coverage.begin() + f.buffers.regionWidth * f.buffers.regionHeight)) {
    EXPECT_EQ(k, 0);
  }
  EXPECT_TRUE(f.canvas.triangleCalls.empty());
}

TEST(TriangleDepthPassesTest, GradientsRecoverThePlaneOfTheCorners) {
  const DepthGradient g = depthGradient(0, 0, 0.5, 4, 0, 0.1, 0, 2, 0.3);
  EXPECT_DOUBLE_EQ(g.area, 8);
  EXPECT_DOUBLE_EQ(g.qx, -0.1);
  EXPECT_DOUBLE_EQ(g.qy, -0.1);
  EXPECT_DOUBLE_EQ(g.slope(), 0.2);
  EXPECT_EQ(depthGradient(0, 0, 1, 1, 1, 1, 2, 2, 1).area, 0);
}

}  // namespace
}  // namespace orvane::viewfinder
