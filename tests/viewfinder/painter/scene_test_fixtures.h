/*
 * Builds the small scene that the painter tests share, paints it and reads single pixels back. A
 * test starts from flatScene, adds boxes as models, changes a few fields, gives the inputs to a
 * TerrainScenePainter and compares the result of paintScene with known colours. Distances are in
 * metres from the camera's place on the ground, so expected pixels can be worked out by hand.
 */
#pragma once

#include <QImage>
#include <QPainter>

#include <memory>

#include "viewfinder/painter/terrain_scene_painter.h"
#include "viewfinder/scene/core/polar_terrain_grid.h"

namespace orvane::viewfinder::testing {

inline constexpr int kCanvasWidth = 320;
inline constexpr int kCanvasHeight = 200;
inline const QRgb kSky = qRgb(40, 80, 200);
inline const QRgb kGround = qRgb(30, 160, 40);

inline QImage solidImage(QRgb colour, int size = 8) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(colour);
  return image;
}

// Flat ground at 0 m out to 5 km, a white drape and a camera 1.7 m up
// looking north at the horizon.
inline TerrainSceneInputs flatScene() {
  TerrainSceneInputs in;
  const PolarTerrainGrid grid = buildPolarTerrainGrid([](double, double) { return 0.0; }, 12, 48, 2, 5000);
  in.baseMesh.positions = grid.positions;
  in.baseMesh.indices = grid.indices;
  // Positions are a flat list of three numbers per vertex, so the vertex count is a third of its
  // size and the texture coordinates need two thirds.
  in.baseMesh.vertexCount = static_cast<int>(grid.positions.size() / 3);
  in.baseMesh.textureCoordinates.assign(grid.positions.size() / 3 * 2, 0.5);
  in.baseMesh.image = solidImage(kGround);
  in.drapeImage = solidImage(kGround);
  in.cameraPose.z = 1.7;
  in.cameraPose.fieldOfView = 0.8;
  in.renderMode = ViewfinderBuildingRenderMode::batchedClips;
  return in;
}

// A box of one colour standing on the ground (or from `base` up), walls and roof wound
// counter-clockwise seen from outside.
inline std::shared_ptr<ModelInstance> box(double east, double north, double width, double height, QRgb colour,
                                          BuildingSource kind = BuildingSource::model, double depth = -1,
                                          double base = 0) {
  // A negative depth means a square footprint: width 10 at north 100 reaches from north 95 to 105.
  if (depth < 0) depth = width;
  ModelInstance m;
  m.kind = kind;
  m.cullMode = BuildingBackfaceCullMode::backFaces;
  const double x0 = east - width / 2, x1 = east + width / 2, y0 = north - depth / 2, y1 = north + depth / 2;
  const double z0 = base, z1 = base + height;
  const auto quad = [&](ScenePoint a, ScenePoint b, ScenePoint c, ScenePoint d) {
    // Splits each face into two triangles along a-c, keeping the winding. Corners are repeated,
    // not shared, so the five faces (no floor) give 30 vertices and 10 triangles, a number that
    // tests rely on.
    for (const ScenePoint& p : {a, b, c, a, c, d}) {
      m.vertices.insert(m.vertices.end(), {p.east, p.north, p.up});
      m.derivedTextureCoordinates.insert(m.derivedTextureCoordinates.end(), {0.5, 0.5});
      m.colours.push_back(colour);
    }
  };
  quad({x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1});
  quad({x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {x1, y0, z1});
  quad({x1, y1, z0}, {x0, y1, z0}, {x0, y1, z1}, {x1, y1, z1});
  quad({x0, y1, z0}, {x0, y0, z0}, {x0, y0, z1}, {x0, y1, z1});
  quad({x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1});
  return finishModel(std::move(m));
}

// Paints the painter on a sky-filled canvas and answers the picture.
inline QImage paintScene(TerrainScenePainter& painter, int width = kCanvasWidth, int height = kCanvasHeight) {
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  image.fill(kSky);
  QPainter canvas(&image);
  painter.paintTerrainScene(canvas, QSizeF(width, height));
  // Ends painting before the image is handed back, so no QPainter is still active on it.
  canvas.end();
  return image;
}

// Forces the alpha to opaque, so that a result can be compared directly with qRgb colours.
inline QRgb pixel(const QImage& image, int x, int y) { return image.pixel(x, y) | 0xFF000000u; }

}  // namespace orvane::viewfinder::testing
