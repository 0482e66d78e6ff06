#include "viewfinder/scene/terrain_mesh_drawing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace orvane::viewfinder {
namespace {

// A wall 100 m north of the eye, far wider and taller than the view, as a
// grid of translucent triangles: drawn once over every pixel it covers, it
// comes out one colour; a pixel drawn twice or left out shows.
struct Wall {
  std::vector<double> positions;
  std::vector<std::uint32_t> indices;
  std::vector<std::uint32_t> colours;
};

Wall wallGrid(int cells) {
  Wall wall;
  for (int row = 0; row <= cells; ++row) {
    for (int col = 0; col <= cells; ++col) {
      // Slightly uneven columns, so triangle edges fall between pixels in
      // all sorts of ways.
      const double east = -400 + 800.0 * col / cells + 3 * std::sin(row * 0.7);
      const double up = -300 + 600.0 * row / cells;
      wall.positions.insert(wall.positions.end(), {east, 100.0, up});
      wall.colours.push_back(0x80FF0000u);
    }
  }
  const auto at = [&](int row, int col) { return static_cast<std::uint32_t>(row * (cells + 1) + col); };
  for (int row = 0; row < cells; ++row) {
    for (int col = 0; col < cells; ++col) {
      wall.indices.insert(wall.indices.end(), {at(row, col), at(row, col + 1), at(row + 1, col + 1)});
      wall.indices.insert(wall.indices.end(), {at(row, col), at(row + 1, col + 1), at(row + 1, col)});
    }
  }
  return wall;
}

TEST(TerrainMeshDrawing, AMeshOfManyTrianglesCoversEachPixelOnceOverTheWholeLayerAndInsideALimit) {
  const int width = 1600, height = 900;
  const Wall wall = wallGrid(140);
  MeshDrawInput mesh;
  mesh.positions = wall.positions;
  mesh.indices32 = wall.indices;
  mesh.colours = wall.colours;
  ViewCameraPose pose;
  pose.fieldOfView = 60 * M_PI / 180;
  const ViewProjection projection = buildViewProjection(pose, {double(width), double(height)});
  struct Case {
    const char* name;
    QRect limit;  // empty: the whole layer
  };
  for (const Case& c : {Case{"whole layer", {}}, Case{"limit", QRect(211, 97, 903, 611)}}) {
    SCOPED_TRACE(c.name);
    SceneRasterLayer layer;
    layer.begin(width, height, false);
    layer.setDirtyLimit(c.limit);
    TerrainProjectionCache cache;
    const MeshDrawCounts counts = drawTexturedMesh(layer, projection, mesh, cache);
    EXPECT_EQ(counts.triangles, 140 * 140 * 2);
    const QRect covered = c.limit.isEmpty() ? QRect(0, 0, width, height) : c.limit;
    const QImage& image = layer.image();
    const QRgb drawn = image.pixel(covered.center());
    EXPECT_NE(drawn, 0u);
    int wrong = 0;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const QRgb expected = covered.contains(x, y) ? drawn : 0u;
        if (image.pixel(x, y) != expected && ++wrong <= 5) ADD_FAILURE() << "pixel " << x << "," << y;
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

ViewProjection lookingNorth(ViewCameraPose pose = {}) {
  pose.fieldOfView = 1.0;
  return buildViewProjection(pose, {400, 300});
}

// A triangle from 20 m ahead, 6 m wide, to a corner 20 m behind the eye.
const std::vector<double> kReachingBehind{-3, 20, -2, 3, 20, -2, 0, -20, -2};
const std::vector<std::uint32_t> kOneTriangle{0, 1, 2};

TEST(TerrainMeshDrawing, APartlyVisibleTriangleIsClippedUnlessACornerIsCulledByAzimuth) {
  const ViewProjection projection = lookingNorth();
  struct Case {
    const char* name;
    std::vector<double> azimuths;
    bool clipped;
  };
  const double kNaN = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      {"no azimuths", {}, true},
      {"the far corner's azimuth unknown", {0.15, -0.15, kNaN}, true},
      {"the far corner behind, culled", {0.15, -0.15, std::numbers::pi}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MeshDrawInput mesh;
    mesh.positions = kReachingBehind;
    mesh.indices32 = kOneTriangle;
    mesh.azimuths = c.azimuths;
    SceneRasterLayer layer;
    layer.begin(400, 300, false);
    TerrainProjectionCache cache;
    const MeshDrawCounts counts = drawTexturedMesh(layer, projection, mesh, cache);
    EXPECT_EQ(counts.triangles, 1);
    // The cut quad, split further at the guard band below the picture.
    EXPECT_EQ(counts.clipped >= 2, c.clipped);
    // The ground 3.8 m ahead at the bottom middle of the picture, white
    // without colours.
    EXPECT_EQ(layer.image().pixel(200, 295), c.clipped ? 0xFFFFFFFFu : 0u);
    EXPECT_EQ(layer.dirtyRegion().isEmpty(), !c.clipped);
  }
}

TEST(TerrainMeshDrawing, AMeshWithNothingInViewDrawsNothing) {
  const std::vector<double> behind{-3, -20, -2, 3, -20, -2, 0, -30, -2};
  MeshDrawInput mesh;
  mesh.positions = behind;
  mesh.indices32 = kOneTriangle;
  SceneRasterLayer layer;
  layer.begin(400, 300, false);
  TerrainProjectionCache cache;
  const MeshDrawCounts counts = drawTexturedMesh(layer, lookingNorth(), mesh, cache);
  EXPECT_EQ(counts.triangles, 1);
  EXPECT_EQ(counts.clipped, 0);
  EXPECT_TRUE(layer.dirtyRegion().isEmpty());
}

TEST(TerrainMeshDrawing, AStillCameraReusesTheProjectionAndAMovedOneDoesNot) {
  MeshDrawInput mesh;
  mesh.positions = kReachingBehind;
  mesh.indices32 = kOneTriangle;
  TerrainProjectionCache cache;
  SceneRasterLayer layer;
  layer.begin(400, 300, false);
  ViewCameraPose pose;
  drawTexturedMesh(layer, lookingNorth(pose), mesh, cache);
  drawTexturedMesh(layer, lookingNorth(pose), mesh, cache);
  EXPECT_EQ(cache.hits(), 1);
  pose.heading = 0.01;
  drawTexturedMesh(layer, lookingNorth(pose), mesh, cache);
  EXPECT_EQ(cache.hits(), 1);
  EXPECT_EQ(cache.misses(), 2);
  // A flat height is another key too.
  mesh.baseGroundHeight = -2.0;
  drawTexturedMesh(layer, lookingNorth(pose), mesh, cache);
  EXPECT_EQ(cache.misses(), 3);
}

}  // namespace
}  // namespace orvane::viewfinder
