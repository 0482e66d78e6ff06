/*
 * Runs world triangles and lines through the model rasterizer and looks at what it queues. Model
 * collects the geometry, and its project method derives the per-corner arrays the rasterizer takes
 * as input; Frame supplies the view, the buffers and the canvas. Most tests read the queued
 * triangles and segments straight from the buffers, without painting. The last one flushes the
 * frame and compares the pixels with rayColour, an independent ray cast of the same triangles.
 */
#include "viewfinder/models/core/model_triangle_raster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "raster_test_canvas.h"
#include "viewfinder/models/core/guard_band_clip.h"
#include "viewfinder/models/core/model_edge_flags.h"
#include "viewfinder/scene/core/scene_projection.h"

namespace orvane::viewfinder {
namespace {

// Kept small because the ray cast test shoots up to ten rays for each pixel.
constexpr int kWidth = 200;
constexpr int kHeight = 150;

ViewProjection lookingNorth() {
  ViewCameraPose pose;
  pose.z = 2;
  pose.fieldOfView = 50 * M_PI / 180;
  return buildViewProjection(pose, {kWidth, kHeight});
}

// A model's world triangles with what the painter's projection gives it.
struct Model {
  // Nine doubles per triangle, with one colour per corner. The arrays screen, inFront and depths
  // also have one entry per corner, while lines takes six doubles and lineColours one entry per
  // segment.
  std::vector<double> vertices;
  std::vector<std::uint32_t> colours;
  std::vector<common::PlanePoint> screen;
  std::vector<char> inFront;
  std::vector<double> depths;
  std::vector<std::uint8_t> flags;
  std::vector<double> lines;
  std::vector<std::uint32_t> lineColours;

  void add(std::array<double, 3> a, std::array<double, 3> b, std::array<double, 3> c, std::uint32_t colour) {
    for (const auto& k : {a, b, c}) {
      vertices.insert(vertices.end(), k.begin(), k.end());
      colours.push_back(colour);
    }
  }
  // Fills the derived arrays from the vertices as they are now, so it has to run after the last
  // add. Calling it again starts afresh.
  ModelRasterInput project(const ViewProjection& view, bool edges = true) {
    screen.clear(), inFront.clear(), depths.clear();
    for (std::size_t i = 0; i < vertices.size() / 3; ++i) {
      const CameraPoint p = toCameraPoint(view, vertices[3 * i], vertices[3 * i + 1], vertices[3 * i + 2]);
      const bool shown = isInFrontOfCamera(view, p);
      // A corner that is not in front of the camera has no usable projection. It still gets a
      // placeholder, so that index i means the same corner in each array; inFront tells the two
      // apart.
      screen.push_back(shown ? projectCameraPoint(view, p) : common::PlanePoint{});
      inFront.push_back(shown ? 1 : 0);
      depths.push_back(p.z);
    }
    // Without flags the rasterizer queues no edges, even when highlighting.
    flags = edges ? modelEdgeFlags(vertices) : std::vector<std::uint8_t>{};
    return {vertices, colours, screen, inFront, depths, flags, lines, lineColours};
  }
};

// The order of the members matters: they are initialised from top to bottom, and raster is built
// from canvas and buffers, so it must come last.
struct Frame {
  ViewProjection view = lookingNorth();
  RasterBuffers buffers;
  RecordingCanvas canvas{kWidth + 1, kHeight + 1};
  SoftwareRasterizer raster{canvas, kWidth, kHeight, buffers};
};

TEST(ModelTriangleRasterTest, ThicknessIsTheHeightOverTheLongestSide) {
  struct Case {
    double height;
    bool thick;
  };
  // The longest side is the base of 40, so the limit lies at 2 / 40 = 0.05 and is itself thick;
  // 1.9 / 40 = 0.0475 is not.
  for (const Case& c : {Case{2, true}, Case{1.9, false}, Case{0, false}}) {
    const std::vector<common::PlanePoint> p = {{0, 0}, {40, 0}, {20, c.height}, {0, 0}};
    EXPECT_EQ(isTriangleThick(p, 0), c.thick) << c.height;
  }
  // Here the longest side is 0 as well, so a plain height / side would be 0 / 0.
  const std::vector<common::PlanePoint> same = {{3, 3}, {3, 3}, {3, 3}};
  EXPECT_FALSE(isTriangleThick(same, 0));
}

TEST(ModelTriangleRasterTest, HighlightColoursLiftEachChannelTo176) {
  struct Case {
    std::uint32_t in, out;
  };
  // 176 is 0xB0. In 0xFFC8FF10 only the last channel, 0x10, is raised; 0xC8 and 0xFF are already
  // above it. The alpha becomes 0xCC whatever it was, even from 0.
  for (const Case& c :
       {Case{0xFF102030u, 0xCCB0B0B0u}, Case{0xFFC8FF10u, 0xCCC8FFB0u}, Case{0x00AFB0B1u, 0xCCB0B0B1u}}) {
    EXPECT_EQ(highlightEdgeColour(c.in), c.out) << std::hex << c.in;
  }
}

TEST(ModelTriangleRasterTest, EdgesAreQueuedForThickTrianglesOrWhenHighlighted) {
  struct Case {
    const char* name;
    double height;  // m at 50 m: about 1 px per 0.32 m here
    bool edges, highlight;
    int defaultSegments, colouredSegments;
  };
  // The triangle lies at one depth, so its proportions survive projection: 10 / 20 = 0.5 is thick,
  // 0.3 / 20 = 0.015 is under the limit of 0.05. Highlighting queues thin ones too and gives the
  // segments a colour of their own.
  const Case cases[] = {
      {"thick, default style", 10, true, false, 3, 0},
      {"thin, default style", 0.3, true, false, 0, 0},
      {"thin, highlighted", 0.3, true, true, 0, 3},
      {"no edge flags", 10, false, true, 0, 0},
  };
  for (const Case& c : cases) {
    Frame f;
    Model m;
    m.add({-10, 50, 2}, {10, 50, 2}, {0, 50, 2 + c.height}, 0xFF102030u);
    const ModelRasterInput input = m.project(f.view, c.edges);
    rasterizeModelTriangles(f.raster, f.view, input, {}, c.highlight);
    int coloured = 0;
    // A segment colour of 0 stands for the default edge style, so non-zero entries are the
    // highlighted ones.
    for (int s = 0; s < f.buffers.segmentCount; ++s) coloured += f.buffers.segmentColors[s] != 0;
    EXPECT_EQ(f.buffers.segmentCount - coloured, c.defaultSegments) << c.name;
    EXPECT_EQ(coloured, c.colouredSegments) << c.name;
    if (coloured > 0) EXPECT_EQ(static_cast<std::uint32_t>(f.buffers.segmentColors[0]), 0xCCB0B0B0u);
    EXPECT_EQ(f.buffers.triangleCount, 1) << c.name;
  }
}

TEST(ModelTriangleRasterTest, CulledTrianglesStillCount) {
  Frame f;
  Model m;
  m.add({-10, 50, 2}, {10, 50, 2}, {0, 50, 12}, 0xFF102030u);
  m.add({-10, 60, 2}, {10, 60, 2}, {0, 60, 12}, 0xFF102030u);
  const ModelRasterInput input = m.project(f.view);
  // The predicate gets the triangle's index and returns true to skip it. The other tests pass {}
  // and so cull nothing.
  const ModelRasterCounts counts = rasterizeModelTriangles(
      f.raster, f.view, input, [](int j) { return j == 0; }, false);
  EXPECT_EQ(counts.triangles, 2);
  EXPECT_EQ(f.buffers.triangleCount, 1);
  // Each queued corner is x, y, depth. A first depth of 60 shows that the second triangle was the
  // one kept.
  EXPECT_EQ(f.buffers.triangleVertices[2], 60.0f);
}

TEST(ModelTriangleRasterTest, ATriangleReachingBehindTheEyeIsClippedAndQueuesNoEdges) {
  Frame f;
  Model m;
  m.add({-3, 10, 0}, {3, 10, 0}, {0, -5, 0}, 0xFF00FF00u);
  // Only the first corner turns red, so a colour blended at a cut differs from the colours of the
  // corners themselves.
  m.colours[0] = 0xFFFF0000u;
  const ModelRasterInput input = m.project(f.view);
  const ModelRasterCounts counts = rasterizeModelTriangles(f.raster, f.view, input, {}, true);
  // Highlighting is on, so it is the clipping that suppresses the edges.
  EXPECT_EQ(f.buffers.segmentCount, 0);
  ASSERT_GT(counts.clipped, 0);
  EXPECT_EQ(f.buffers.triangleCount, counts.clipped);
  // The fan takes the colour of the clipped polygon's first corner, the one
  // cut from the edge that enters the visible space.
  const std::vector<CameraClipVertex> polygon = clipTriangleToGuardBand(
      f.view, {toCameraPoint(f.view, -3, 10, 0), 0, 0, 0xFFFF0000u},
      {toCameraPoint(f.view, 3, 10, 0), 0, 0, 0xFF00FF00u}, {toCameraPoint(f.view, 0, -5, 0), 0, 0, 0xFF00FF00u});
  ASSERT_GE(polygon.size(), 3u);
  // A fan over p corners has p - 2 triangles: a polygon of four corners gives two.
  EXPECT_EQ(counts.clipped, static_cast<std::int64_t>(polygon.size()) - 2);
  for (int t = 0; t < f.buffers.triangleCount; ++t) {
    EXPECT_EQ(static_cast<std::uint32_t>(f.buffers.triangleColors[t]), polygon[0].colour);
    for (int k = 0; k < 3; ++k) EXPECT_GE(f.buffers.triangleVertices[9 * t + 3 * k + 2], f.view.nearLimit - 1e-6);
  }
}

TEST(ModelTriangleRasterTest, ATriangleFarOffTheCanvasIsCutAtTheGuardBand) {
  Frame f;
  Model m;
  // At 50 m the focal scale turns 1 m into about 3.2 px: x = −190 m lands
  // about 500 px left of the canvas.
  const double perPixel = 50 / f.view.focalScale;
  // The projection solved for x at a depth of 50 m: with focalScale near 160 and the centre at
  // 100, -600 · 50 / 160 is about -187 m.
  const double leftMost = (-500 - f.view.centreX) * perPixel;
  m.add({leftMost, 50, 2}, {5, 50, 2}, {0, 50, 12}, 0xFF102030u);
  const ModelRasterInput input = m.project(f.view);
  const ModelRasterCounts counts = rasterizeModelTriangles(f.raster, f.view, input, {}, false);
  ASSERT_GT(f.buffers.triangleCount, 0);
  EXPECT_EQ(counts.clipped, f.buffers.triangleCount);
  float minX = 1e9f;
  for (int t = 0; t < f.buffers.triangleCount; ++t) {
    for (int k = 0; k < 3; ++k) minX = std::min(minX, f.buffers.triangleVertices[9 * t + 3 * k]);
  }
  // The band ends 160 px left of the canvas, so the corner meant for -500 is cut back to there.
  // The tolerance allows for float storage.
  EXPECT_NEAR(minX, -160, 1e-3);
}

TEST(ModelTriangleRasterTest, SegmentsAreCutWhereTheyPassBehindTheEye) {
  Frame f;
  // Covers the whole canvas, as 200 + 150 is less than 400, and lies at depth 900, behind both
  // visible lines.
  f.raster.addTriangle(static_cast<std::int32_t>(0xFF808080u), 0, 0, 900, 400, 0, 900, 0, 400, 900);
  Model m;
  // The first line runs from 20 m ahead to 20 m behind the eye, the second stays 30 m ahead, the
  // third is wholly behind.
  m.lines = {0, 20, 1, 0, -20, 1, 5, 30, 2, 6, 30, 2, 0, -5, 2, 0, -30, 2};
  m.lineColours = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu};
  const ModelRasterInput input = m.project(f.view);
  rasterizeModelSegments(f.raster, f.view, input);
  // Wholly behind: dropped. Crossing: its hidden end moved to the near limit.
  ASSERT_EQ(f.buffers.segmentCount, 2);
  EXPECT_EQ(static_cast<std::uint32_t>(f.buffers.segmentColors[0]), 0xFFFF0000u);
  // A segment holds two ends of x, y, depth, so 5 is the depth of the cut end and 2 that of the
  // untouched one.
  EXPECT_NEAR(f.buffers.segmentVertices[5], f.view.nearLimit, 1e-3);
  EXPECT_NEAR(f.buffers.segmentVertices[2], 20, 1e-9);
}

// Ray from the eye through a canvas point: the nearest hit's colour.
std::optional<std::uint32_t> rayColour(const ViewProjection& v, const Model& m, double px, double py) {
  // Undoes the projection for a plane at depth 1; the sign of cy flips because canvas y grows
  // downwards. As forward enters the direction with factor 1, the distance along the ray is the
  // camera depth itself and can be compared with nearLimit.
  const double cx = (px - v.centreX) / v.focalScale, cy = -(py - v.centreY) / v.focalScale;
  const std::array<double, 3> d = {v.right.x * cx + v.up.x * cy + v.forward.x,
                                   v.right.y * cx + v.up.y * cy + v.forward.y,
                                   v.right.z * cx + v.up.z * cy + v.forward.z};
  const std::array<double, 3> o = {v.pose.x, v.pose.y, v.pose.z};
  double best = 1e300;
  std::optional<std::uint32_t> colour;
  for (std::size_t t = 0; t < m.vertices.size() / 9; ++t) {
    const double* p = m.vertices.data() + 9 * t;
    const std::array<double, 3> e1 = {p[3] - p[0], p[4] - p[1], p[5] - p[2]},
                                e2 = {p[6] - p[0], p[7] - p[1], p[8] - p[2]};
    // Möller-Trumbore intersection: a is the determinant, near zero when the ray runs parallel to
    // the triangle. Its sign is not tested, so both sides of a face are hit.
    const std::array<double, 3> h = {d[1] * e2[2] - d[2] * e2[1], d[2] * e2[0] - d[0] * e2[2],
                                     d[0] * e2[1] - d[1] * e2[0]};
    const double a = e1[0] * h[0] + e1[1] * h[1] + e1[2] * h[2];
    if (std::abs(a) < 1e-12) continue;
    const std::array<double, 3> s = {o[0] - p[0], o[1] - p[1], o[2] - p[2]};
    const double u = (s[0] * h[0] + s[1] * h[1] + s[2] * h[2]) / a;
    const std::array<double, 3> q = {s[1] * e1[2] - s[2] * e1[1], s[2] * e1[0] - s[0] * e1[2],
                                     s[0] * e1[1] - s[1] * e1[0]};
    const double w = (d[0] * q[0] + d[1] * q[1] + d[2] * q[2]) / a;
    const double depth = (e2[0] * q[0] + e2[1] * q[1] + e2[2] * q[2]) / a;
    // u, w and 1 - u - w are the weights of the corners; a negative one means the ray misses. Hits
    // nearer than nearLimit are skipped, as the rasterizer clips there.
    if (u < 0 || w < 0 || u + w > 1 || depth < v.nearLimit || depth >= best) continue;
    best = depth;
    // 9 t / 3 = 3 t is the triangle's first corner. That is enough while all three corners share a
    // colour.
    colour = m.colours[9 * t / 3];
  }
  return colour;
}

TEST(ModelTriangleRasterTest, ABoxAroundTheCameraMatchesARayCast) {
  // A room 8 m wide whose back half lies behind the eye, and a pillar inside
  // it; each face in its own colour.
  Model m;
  const auto quad = [&](std::array<double, 3> a, std::array<double, 3> b, std::array<double, 3> c,
                        std::array<double, 3> d, std::uint32_t colour) {
    m.add(a, b, c, colour);
    m.add(a, c, d, colour);
  };
  quad({-4, -6, 0}, {4, -6, 0}, {4, 12, 0}, {-4, 12, 0}, 0xFF404040u);
  quad({-4, 12, 0}, {4, 12, 0}, {4, 12, 5}, {-4, 12, 5}, 0xFFC00000u);
  quad({-4, -6, 0}, {-4, 12, 0}, {-4, 12, 5}, {-4, -6, 5}, 0xFF00C000u);
  quad({4, -6, 0}, {4, 12, 0}, {4, 12, 5}, {4, -6, 5}, 0xFF0000C0u);
  quad({-4, -6, 5}, {4, -6, 5}, {4, 12, 5}, {-4, 12, 5}, 0xFFC0C000u);
  // The pillar at 6 m hides part of the wall at 12 m, so the comparison depends on depth as well
  // as on outlines.
  quad({-1, 6, 0}, {1, 6, 0}, {1, 6, 4}, {-1, 6, 4}, 0xFF00C0C0u);
  Frame f;
  const ModelRasterInput input = m.project(f.view);
  const ModelRasterCounts counts = rasterizeModelTriangles(f.raster, f.view, input, {}, false);
  EXPECT_GT(counts.clipped, 0);
  // Until here the triangles are only queued; the canvas is read after this call.
  f.raster.flushFrame();
  int checked = 0;
  for (int r = 0; r < kHeight; ++r) {
    for (int c = 0; c < kWidth; ++c) {
      const auto centre = rayColour(f.view, m, c + 0.5, r + 0.5);
      // Only pixels whose neighbourhood sees one face: the edges are
      // anti-aliased.
      bool interior = true;
      for (double dx : {-1.5, 0.0, 1.5}) {
        for (double dy : {-1.5, 0.0, 1.5})
          interior = interior && rayColour(f.view, m, c + 0.5 + dx, r + 0.5 + dy) == centre;
      }
      if (!interior) continue;
      EXPECT_EQ(f.canvas.pixel(c, r), centre.value_or(0)) << c << "," << r;
      ++checked;
    }
  }
  // Guards against a test that passes because nearly every pixel was skipped: more than 15000 of
  // the 30000 must have been compared.
  EXPECT_GT(checked, kWidth * kHeight / 2);
}

}  // namespace
}  // namespace orvane::viewfinder
