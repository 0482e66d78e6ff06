#include "viewfinder/scene/terrain_mesh_drawing.h"

#include <gtest/gtest.h>

#include <cmath>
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
    const MeshDrawCounts counts = drawTerrainMesh(layer, projection, mesh);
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

}  // namespace
}  // namespace orvane::viewfinder
