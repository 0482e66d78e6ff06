/*
 * Draws models through one software rasterizer in which terrain can hide them. addOccluder
 * projects terrain meshes into occluders_, rasterize queues a model and marks the area where
 * terrain matters to it, and flush has the rasterizer draw what is queued.
 */
#include "viewfinder/models/accurate_rasterizer.h"

#include <algorithm>

#include "viewfinder/scene/core/scene_projection.h"

namespace orvane::viewfinder {

AccurateRasterizer::AccurateRasterizer(QPainter& canvas, RasterBuffers& buffers, double width, double height,
                                       const ViewProjection& projection)
    : canvas_(canvas), projection_(projection), rasterizer_(canvas_, width, height, buffers) {
  occluders_.projection = projection;
  // The rasterizer gets the set's address while the set is still empty; meshes entered later go
  // into that same object.
  rasterizer_.setTerrainOccluders(&occluders_);
}

void AccurateRasterizer::addOccluder(const MeshDrawInput& mesh) {
  TerrainOccluderMesh occluder;
  occluder.positions = mesh.positions;
  if (mesh.baseGroundHeight) {
    // A deque leaves its earlier elements in place when it grows, so occluders pointing into them
    // stay valid. Every third value is the height: 1, 2, 9, 4, 5, 7 with base 0 becomes 1, 2, 0,
    // 4, 5, 0.
    std::vector<double>& flat = flattened_.emplace_back(mesh.positions.begin(), mesh.positions.end());
    for (std::size_t i = 2; i < flat.size(); i += 3) flat[i] = *mesh.baseGroundHeight;
    occluder.positions = flat;
  }
  occluder.indices16 = mesh.indices16;
  occluder.indices32 = mesh.indices32;
  const std::size_t vertices = occluder.positions.size() / 3;
  occluder.screenPoints.resize(vertices * 2);
  occluder.visible.resize(vertices);
  for (std::size_t i = 0; i < vertices; ++i) {
    const double* p = occluder.positions.data() + 3 * i;
    const CameraPoint c = toCameraPoint(projection_, p[0], p[1], p[2]);
    // A vertex not in front of the camera keeps the zeros from resize, so `visible` must be
    // consulted before its screen point.
    if (!isInFrontOfCamera(projection_, c)) continue;
    const common::PlanePoint s = projectCameraPoint(projection_, c);
    occluder.screenPoints[2 * i] = static_cast<float>(s.x);
    occluder.screenPoints[2 * i + 1] = static_cast<float>(s.y);
    occluder.visible[i] = 1;
  }
  occluders_.meshes.push_back(std::move(occluder));
}

MeshDrawCounts AccurateRasterizer::rasterize(ModelInstance& model, const QRectF& screenBox, bool occludable,
                                             bool edgesLayer) {
  rasterizer_.setOccludable(occludable);
  const MeshDrawCounts counts = rasterizeModelInstance(rasterizer_, projection_, model, edgesLayer);
  // Switched off again so that the setting covers this model's triangles alone.
  rasterizer_.setOccludable(false);
  if (!occludable) return counts;
  // Triangles clipped at the near plane reach past the box of the vertices
  // in front: the whole canvas is tested then.
  if (std::find(model.visible.begin(), model.visible.end(), 0) != model.visible.end()) {
    rasterizer_.markOccludableArea(0, 0, rasterizer_.canvasWidth(), rasterizer_.canvasHeight());
  } else if (!screenBox.isNull()) {
    rasterizer_.markOccludableArea(screenBox.left(), screenBox.top(), screenBox.right(), screenBox.bottom());
  }
  return counts;
}

void AccurateRasterizer::flush() { rasterizer_.flushFrame(); }

}  // namespace orvane::viewfinder
