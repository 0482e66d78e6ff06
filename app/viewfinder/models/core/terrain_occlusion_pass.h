#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "viewfinder/models/core/raster_buffers.h"
#include "viewfinder/sky/core/view_projection.h"

namespace orvane::viewfinder {

// One terrain geometry buffer, already projected for the paint: positions in
// the scene frame (x, y, z per vertex, metres), three vertex indices per
// triangle (16- or 32-bit, whichever is given), canvas x and y per vertex and
// whether the vertex is in front of the camera.
struct TerrainOccluderMesh {
  std::span<const double> positions;
  std::span<const std::uint16_t> indices16;
  std::span<const std::uint32_t> indices32;
  std::vector<float> screenPoints;
  std::vector<std::uint8_t> visible;
};

// The terrain that can hide occludable models, built once per paint.
struct TerrainOccluderSet {
  ViewProjection projection;
  std::vector<TerrainOccluderMesh> meshes;
};

// The terrain, pushed back by 0.2 % + 3 m, is rasterised inside the
// occludable area and as far as occludable triangles reach: where it is
// nearer than an occludable model surface that surface is hidden (depth +∞);
// where no model surface lies it becomes the depth plane. Nothing without
// occluders or an occludable area.
void rasterizeTerrainOcclusion(RasterBuffers& buffers, const TerrainOccluderSet* occluders);

// One terrain triangle (canvas points with reciprocal depths) inside the
// pixel box.
void rasterizeOccluderTriangle(RasterBuffers& buffers, const PixelBox& box, double x0, double y0, double q0, double x1,
                               double y1, double q1, double x2, double y2, double q2);

}  // namespace orvane::viewfinder
