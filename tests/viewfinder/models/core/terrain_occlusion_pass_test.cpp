/*
 * Checks how terrain hides models in the software rasterizer, first on a whole scene and then on
 * single triangles. HillScene holds the same ground twice, as occluder mesh and as plain
 * triangles, so that a ray cast independent of the rasterizer can tell which wall pixels must
 * vanish. A frame runs in a fixed order: hand over the occluder set, set the occludable flag,
 * queue triangles, mark the screen area, flush, then read the canvas and the depth buffers. The
 * later tests place terrain straight in screen space, so each condition for hiding can be varied
 * alone.
 */
#include "viewfinder/models/core/terrain_occlusion_pass.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "raster_test_canvas.h"
#include "viewfinder/models/core/software_rasterizer.h"
#include "viewfinder/scene/core/scene_projection.h"

namespace orvane::viewfinder {
namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 120;
// Opaque and not zero, so a canvas pixel of 0 can only mean that no wall was drawn there.
constexpr std::uint32_t kWall = 0xFFC08040u;

using Corner = std::array<double, 3>;
struct WorldTri {
  Corner p[3];
};

ViewProjection eyeLookingNorth() {
  ViewCameraPose pose;
  pose.z = 10;
  pose.fieldOfView = 40 * M_PI / 180;
  return buildViewProjection(pose, {kWidth, kHeight});
}

// Ray from the eye through a pixel centre against a triangle (Möller and
// Trumbore): the view depth of the hit, or none.
std::optional<double> hitDepth(const ViewProjection& v, double px, double py, const WorldTri& t) {
  // Screen y grows downwards while the camera's up axis grows upwards, hence the minus sign on the
  // second term.
  const double cx = (px - v.centreX) / v.focalScale, cy = -(py - v.centreY) / v.focalScale;
  // Left without normalising on purpose: with a forward component of 1, the ray parameter of a hit
  // is its view depth. Scaling d to unit length would turn it into a slant distance.
  const Corner d = {v.right.x * cx + v.up.x * cy + v.forward.x, v.right.y * cx + v.up.y * cy + v.forward.y,
                    v.right.z * cx + v.up.z * cy + v.forward.z};
  const Corner o = {v.pose.x, v.pose.y, v.pose.z};
  const auto sub = [](const Corner& a, const Corner& b) { return Corner{a[0] - b[0], a[1] - b[1], a[2] - b[2]}; };
  const auto cross = [](const Corner& a, const Corner& b) {
    return Corner{a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
  };
  const auto dot = [](const Corner& a, const Corner& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; };
  const Corner e1 = sub(t.p[1], t.p[0]), e2 = sub(t.p[2], t.p[0]);
  const Corner h = cross(d, e2);
  const double a = dot(e1, h);
  // A determinant near zero means the ray runs parallel to the triangle's plane; the divisions by
  // a below would blow up.
  if (std::abs(a) < 1e-12) return std::nullopt;
  const Corner s = sub(o, t.p[0]);
  const double u = dot(s, h) / a;
  if (u < 0 || u > 1) return std::nullopt;
  const Corner q = cross(s, e1);
  const double w = dot(d, q) / a;
  if (w < 0 || u + w > 1) return std::nullopt;
  const double depth = dot(e2, q) / a;  // forward component of d is 1
  // The ray's line also meets triangles behind the eye, at a negative parameter; those are no
  // hits.
  if (depth <= 0) return std::nullopt;
  return depth;
}

std::optional<double> nearestHit(const ViewProjection& v, double px, double py, const std::vector<WorldTri>& tris) {
  std::optional<double> best;
  for (const WorldTri& t : tris) {
    const auto d = hitDepth(v, px, py, t);
    if (d && (!best || *d < *best)) best = d;
  }
  return best;
}

// A wall across the view 500 m north standing on flat ground, and a ridge
// 100 m north that rises 30 m and hides its left part.
struct HillScene {
  ViewProjection view = eyeLookingNorth();
  // One rectangle 200 m wide and 60 m high, split along its diagonal from bottom left to top
  // right.
  std::vector<WorldTri> wall = {{{{-100, 500, 0}, {100, 500, 0}, {100, 500, 60}}},
                                {{{-100, 500, 0}, {100, 500, 60}, {-100, 500, 60}}}};
  std::vector<double> groundPositions;
  std::vector<std::uint16_t> groundIndices;
  std::vector<WorldTri> ground;

  // Builds 25 vertices and 32 triangles. The crest stands at z = 40, which is 30 m above the eye
  // at 100 m, so its sight line passes 160 m up at the wall's 500 m and clears the 60 m wall.
  // Between x = -20 and x = 0 the crest falls to the ground, and it is this slope that cuts across
  // the wall.
  HillScene() {
    // Ground grid 20 m to 2000 m north, the ridge at 100 m west of x = 0.
    const double xs[] = {-1000, -300, -20, 0, 1000};
    const double ys[] = {20, 90, 100, 110, 2000};
    for (double y : ys) {
      for (double x : xs) {
        const double z = (y == 100 && x <= -20) ? 40 : 0;
        groundPositions.insert(groundPositions.end(), {x, y, z});
      }
    }
    for (int r = 0; r + 1 < 5; ++r) {
      for (int c = 0; c + 1 < 5; ++c) {
        // Relies on the order of the loops above, y outside and x inside: at(2, 1) = 11 is the
        // vertex at x = -300, y = 100, on the crest.
        const auto at = [&](int rr, int cc) { return static_cast<std::uint16_t>(rr * 5 + cc); };
        for (const std::array<std::uint16_t, 3>& t : {std::array{at(r, c), at(r + 1, c), at(r + 1, c + 1)},
                                                      std::array{at(r, c), at(r + 1, c + 1), at(r, c + 1)}}) {
          groundIndices.insert(groundIndices.end(), t.begin(), t.end());
          // The same triangle again with its corners written out, for the ray cast. Both lists
          // must describe one surface, or the test would compare two different scenes.
          WorldTri w;
          for (int k = 0; k < 3; ++k) {
            w.p[k] = {groundPositions[3 * t[k]], groundPositions[3 * t[k] + 1], groundPositions[3 * t[k] + 2]};
          }
          ground.push_back(w);
        }
      }
    }
  }

  // Positions, screen points and visibility flags run in parallel, one entry per vertex, so one
  // index serves all three. The points are projected with the view the wall uses; another view
  // would shift the ridge against the wall.
  TerrainOccluderSet occluders() const {
    TerrainOccluderSet set{view, {}};
    TerrainOccluderMesh mesh;
    mesh.positions = groundPositions;
    mesh.indices16 = groundIndices;
    for (std::size_t i = 0; i < groundPositions.size() / 3; ++i) {
      const CameraPoint p =
          toCameraPoint(view, groundPositions[3 * i], groundPositions[3 * i + 1], groundPositions[3 * i + 2]);
      const common::PlanePoint s = projectCameraPoint(view, p);
      mesh.screenPoints.insert(mesh.screenPoints.end(), {static_cast<float>(s.x), static_cast<float>(s.y)});
      mesh.visible.push_back(isInFrontOfCamera(view, p) ? 1 : 0);
    }
    set.meshes.push_back(std::move(mesh));
    return set;
  }

  // Queues the wall and marks its screen box.
  void queueWall(SoftwareRasterizer& raster, bool occludable) const {
    raster.setOccludable(occludable);
    double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
    for (const WorldTri& t : wall) {
      double xyz[9];
      for (int k = 0; k < 3; ++k) {
        const CameraPoint p = toCameraPoint(view, t.p[k][0], t.p[k][1], t.p[k][2]);
        const common::PlanePoint s = projectCameraPoint(view, p);
        // The depth passed on is the camera z in metres, while x and y are already pixels.
        xyz[3 * k] = s.x, xyz[3 * k + 1] = s.y, xyz[3 * k + 2] = p.z;
        left = std::min(left, s.x), right = std::max(right, s.x);
        top = std::min(top, s.y), bottom = std::max(bottom, s.y);
      }
      raster.addTriangle(static_cast<std::int32_t>(kWall), xyz[0], xyz[1], xyz[2], xyz[3], xyz[4], xyz[5], xyz[6],
                         xyz[7], xyz[8]);
    }
    raster.setOccludable(false);
    raster.markOccludableArea(left, top, right, bottom);
  }

  // Distance (px) from a pixel centre to the nearest projected edge of any
  // triangle of the scene, to leave the anti-aliased pixels out.
  double edgeDistance(double px, double py) const {
    double best = 1e9;
    for (const auto* list : {&wall, &ground}) {
      for (const WorldTri& t : *list) {
        common::PlanePoint s[3];
        for (int k = 0; k < 3; ++k)
          s[k] = projectCameraPoint(view, toCameraPoint(view, t.p[k][0], t.p[k][1], t.p[k][2]));
        for (int e = 0; e < 3; ++e) {
          const auto& a = s[e];
          const auto& b = s[(e + 1) % 3];
          const double dx = b.x - a.x, dy = b.y - a.y;
          // Clamping keeps the nearest point on the segment itself; past an end, the distance is
          // to the corner and not to the edge's extended line.
          const double u = std::clamp(((px - a.x) * dx + (py - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
          best = std::min(best, std::hypot(px - a.x - u * dx, py - a.y - u * dy));
        }
      }
    }
    return best;
  }
};

TEST(TerrainOcclusionPassTest, MatchesARayCastOfTheScene) {
  const HillScene scene;
  const TerrainOccluderSet occluders = scene.occluders();
  for (bool occludable : {true, false}) {
    RasterBuffers buffers;
    RecordingCanvas canvas(kWidth + 1, kHeight + 1);
    SoftwareRasterizer raster(canvas, kWidth, kHeight, buffers);
    raster.setTerrainOccluders(&occluders);
    scene.queueWall(raster, occludable);
    raster.flushFrame();
    int shown = 0, hidden = 0;
    for (int r = 0; r < kHeight; ++r) {
      for (int c = 0; c < kWidth; ++c) {
        const double px = c + 0.5, py = r + 0.5;
        // Edge pixels are blended by coverage and have no single right colour. The inner edges of
        // wall and ground are skipped as well, which costs some pixels but needs no silhouette.
        if (scene.edgeDistance(px, py) < 1.5) continue;
        const auto wall = nearestHit(scene.view, px, py, scene.wall);
        if (!wall) {
          // Terrain is never painted, it only hides, so a pixel without wall stays empty even
          // where the ground is in view.
          EXPECT_EQ(canvas.pixel(c, r), 0u) << c << "," << r;
          continue;
        }
        const auto terrain = nearestHit(scene.view, px, py, scene.ground);
        // The terrain is pushed back by 0.2 % and 3 m before it may hide anything. The ridge at
        // 100 m counts as 103.2 m and hides the wall at 500 m; ground would have to be nearer than
        // about 496 m to do so.
        const bool hides = occludable && terrain && 1.002 * *terrain + 3 < *wall;
        EXPECT_EQ(canvas.pixel(c, r), hides ? 0u : kWall) << c << "," << r << " occludable " << occludable;
        ++(hides ? hidden : shown);
      }
    }
    // The ridge hides part of the wall, and the ground at its foot none.
    EXPECT_GT(shown, 200);
    if (occludable)
      EXPECT_GT(hidden, 100);
    else
      EXPECT_EQ(hidden, 0);
  }
}

TEST(TerrainOcclusionPassTest, HiddenPixelsBlockEdgeLinesToo) {
  const HillScene scene;
  const TerrainOccluderSet occluders = scene.occluders();
  RasterBuffers buffers;
  RecordingCanvas canvas(kWidth + 1, kHeight + 1);
  SoftwareRasterizer raster(canvas, kWidth, kHeight, buffers);
  raster.setTerrainOccluders(&occluders);
  scene.queueWall(raster, true);
  // The wall's top edge runs behind no hill; a line 30 m up runs behind it
  // on the left.
  const auto project = [&](double x, double y, double z) {
    const CameraPoint p = toCameraPoint(scene.view, x, y, z);
    const common::PlanePoint s = projectCameraPoint(scene.view, p);
    return std::array<double, 3>{s.x, s.y, p.z};
  };
  // The crest's slope crosses this line about 30 m west of the middle, so its left part is hidden
  // and the rest stays in view.
  const auto a = project(-100, 500, 20), b = project(100, 500, 20);
  raster.addEdgeSegment(a[0], a[1], a[2], b[0], b[1], b[2]);
  raster.flushFrame();
  ASSERT_EQ(canvas.lineCalls.size(), 1u);
  const std::vector<float>& runs = canvas.lineCalls[0].values;
  // Four values are the two end points of one piece, x and y of the start and then of the end.
  ASSERT_EQ(runs.size(), 4u);
  // One piece, starting right of the ridge's end at x = -20 m.
  const double ridgeEnd = project(-20, 100, 40)[0];
  // The wall's left end and the crest's end share a sight line, as -100 / 500 = -20 / 100, so this
  // is the stricter of the two bounds on the start.
  EXPECT_GT(runs[0], a[0] + 5);
  EXPECT_GE(runs[0], ridgeEnd - 2);
  EXPECT_NEAR(runs[2], b[0], 1.5);
}

// The order of the members matters: raster is constructed from canvas and buffers, so both must be
// declared before it.
struct UnitFrame {
  RasterBuffers buffers;
  RecordingCanvas canvas{40, 40};
  SoftwareRasterizer raster{canvas, 40, 40, buffers};
};

// One terrain triangle straight in front of the eye, with given view depths.
TerrainOccluderSet flatOccluder(const ViewProjection& view, std::vector<double>& positions,
                                const std::vector<std::uint16_t>& indices, const std::vector<std::uint8_t>& visible,
                                const std::vector<float>& screen) {
  TerrainOccluderSet set{view, {}};
  TerrainOccluderMesh mesh;
  mesh.positions = positions;
  mesh.indices16 = indices;
  mesh.screenPoints = screen;
  mesh.visible = visible;
  set.meshes.push_back(std::move(mesh));
  return set;
}

TEST(TerrainOcclusionPassTest, SkipsTrianglesItCannotUse) {
  ViewCameraPose pose;
  pose.fieldOfView = 1;
  const ViewProjection view = buildViewProjection(pose, {40, 40});
  // Positions only give the depths: 50 m north; screen points cover the box.
  std::vector<double> positions = {0, 50, 0, 0, 50, 0, 0, 50, 0, 0, -50, 0};
  // One x, y pair per position. The first three span a triangle reaching well past pixel (5, 5),
  // which is the one checked.
  const std::vector<float> screen = {-10, -10, 80, -10, -10, 80, 0, 0};
  const std::vector<std::uint16_t> indices = {0, 1, 2};
  const std::vector<std::uint16_t> behind = {0, 1, 3};
  struct Case {
    const char* name;
    const std::vector<std::uint16_t>* indices;
    // One flag for each of the four positions, though a triangle uses only three of them.
    std::vector<std::uint8_t> visible;
    double modelDepth;
    bool marked;
    bool hides;
  };
  const Case cases[] = {
      {"in front of a farther model", &indices, {1, 1, 1, 1}, 100, true, true},
      {"no area marked", &indices, {1, 1, 1, 1}, 100, false, false},
      {"a corner not visible", &indices, {1, 1, 0, 1}, 100, true, false},
      {"a corner behind the eye", &behind, {1, 1, 1, 1}, 100, true, false},
      // 1.002 × 50 + 3 = 53.1 m: at or beyond the farthest occludable vertex.
      {"pushed back beyond the model", &indices, {1, 1, 1, 1}, 53.1, true, false},
      {"pushed back just short of it", &indices, {1, 1, 1, 1}, 53.2, true, true},
  };
  for (const Case& c : cases) {
    UnitFrame f;
    const TerrainOccluderSet set = flatOccluder(view, positions, *c.indices, c.visible, screen);
    f.raster.setTerrainOccluders(&set);
    f.raster.setOccludable(true);
    f.raster.addTriangle(static_cast<std::int32_t>(kWall), 0, 0, c.modelDepth, 40, 0, c.modelDepth, 0, 40,
                         c.modelDepth);
    if (c.marked) f.raster.markOccludableArea(0, 0, 39, 39);
    f.raster.flushFrame();
    EXPECT_EQ(f.canvas.pixel(5, 5), c.hides ? 0u : kWall) << c.name;
    // Depth is stored as 1/z, larger being nearer, so infinity puts a hidden pixel in front of
    // anything drawn later.
    if (c.hides) EXPECT_EQ(f.buffers.depth[f.buffers.pixelIndex(5, 5)], std::numeric_limits<float>::infinity());
  }
}

TEST(TerrainOcclusionPassTest, TerrainAloneBecomesTheDepthOfThePixel) {
  ViewCameraPose pose;
  pose.fieldOfView = 1;
  const ViewProjection view = buildViewProjection(pose, {40, 40});
  std::vector<double> positions = {0, 50, 0, 0, 50, 0, 0, 50, 0};
  const std::vector<std::uint16_t> indices = {0, 1, 2};
  const TerrainOccluderSet set = flatOccluder(view, positions, indices, {1, 1, 1}, {-10, -10, 80, -10, -10, 80});
  UnitFrame f;
  f.raster.setTerrainOccluders(&set);
  f.raster.setOccludable(true);
  // A small far model in one corner; the terrain owns the rest of the area.
  f.raster.addTriangle(static_cast<std::int32_t>(kWall), 30, 30, 900, 39, 30, 900, 30, 39, 900);
  f.raster.setOccludable(false);
  // A near model the terrain may not hide.
  f.raster.addTriangle(static_cast<std::int32_t>(0xFF00FF00u), 0, 0, 500, 10, 0, 500, 0, 10, 500);
  f.raster.markOccludableArea(0, 0, 39, 39);
  f.raster.flushFrame();
  const std::size_t open = f.buffers.pixelIndex(20, 20);
  // Owner 2 stands for the terrain, and 0 below for a triangle queued with the flag off.
  EXPECT_EQ(f.buffers.depthOwner[open], 2);
  EXPECT_FLOAT_EQ(f.buffers.depth[open], 1 / (1.002 * 50 + 3));
  EXPECT_FLOAT_EQ(f.buffers.terrainDepth[open], 1 / (1.002 * 50 + 3));
  EXPECT_EQ(f.buffers.depthOwner[f.buffers.pixelIndex(2, 2)], 0);
  EXPECT_EQ(f.canvas.pixel(2, 2), 0xFF00FF00u);
  // The far model covers this pixel, but the terrain in front of it leaves it empty.
  EXPECT_EQ(f.canvas.pixel(33, 33), 0u);
}

}  // namespace
}  // namespace orvane::viewfinder
