/*
 * Draws terrain triangles into the same reciprocal-depth buffers the models use, so that nearer
 * ground hides a model. rasterizeTerrainOcclusion narrows the occludable area to the region, drops
 * triangles that cannot matter and passes the rest to rasterizeOccluderTriangle, which settles
 * each pixel. In these buffers a larger value is nearer, -∞ is an empty pixel and +∞ a hidden one.
 * Terrain is compared with model depths already stored, so this belongs after rasterizeDepthPass
 * and before rasterizeCoveragePass reads the result.
 */
#include "viewfinder/models/core/terrain_occlusion_pass.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "viewfinder/models/core/triangle_depth_passes.h"
#include "viewfinder/scene/core/scene_projection.h"

namespace orvane::viewfinder {

namespace {

constexpr float kHidden = std::numeric_limits<float>::infinity();
constexpr float kNone = -std::numeric_limits<float>::infinity();
// The terrain is taken as this much farther than it is, so that a model
// standing on the ground is not cut at its base.
constexpr double kPushFactor = 1.002;
constexpr double kPushMetres = 3;

// 32-bit indices win when both spans are filled; indexAt must make the same choice, or it could
// read past the shorter span.
std::size_t indexCount(const TerrainOccluderMesh& mesh) {
  return mesh.indices32.empty() ? mesh.indices16.size() : mesh.indices32.size();
}

std::uint32_t indexAt(const TerrainOccluderMesh& mesh, std::size_t k) {
  return mesh.indices32.empty() ? mesh.indices16[k] : mesh.indices32[k];
}

}  // namespace

void rasterizeOccluderTriangle(RasterBuffers& buffers, const PixelBox& box, double x0, double y0, double q0, double x1,
                               double y1, double q1, double x2, double y2, double q2) {
  const DepthGradient g = depthGradient(x0, y0, q0, x1, y1, q1, x2, y2, q2);
  if (g.area == 0) return;
  const int firstRow = std::max(static_cast<int>(std::floor(std::min({y0, y1, y2}))), box.minRow);
  const int lastRow = std::min(box.maxRow, static_cast<int>(std::ceil(std::max({y0, y1, y2}))));
  for (int j = firstRow; j <= lastRow; ++j) {
    const auto span = scanlineSpan(buffers, j + 0.5, x0, y0, x1, y1, x2, y2);
    if (!span) continue;
    // Starts at the first column whose centre lies in the span: left 10.7 gives 11, left 10.3
    // gives 10.
    int c = static_cast<int>(std::floor(span->left));
    if (c + 0.5 < span->left) ++c;
    c = std::max(c, box.minCol);
    const int last = std::min(static_cast<int>(std::ceil(span->right)), box.maxCol);
    if (last < c) continue;
    double q = q0 + (c + 0.5 - x0) * g.qx + (j + 0.5 - y0) * g.qy;
    std::size_t i = buffers.pixelIndex(c, j);
    for (; c <= last && c + 0.5 <= span->right; ++c, ++i, q += g.qx) {
      if (!(q > 0)) continue;
      // 1/q is the distance, so terrain at 1000 m is tested as 1000 · 1.002 + 3 = 1005 m.
      const double t = 1.0 / (kPushFactor / q + kPushMetres);
      // Keeps the nearest terrain per pixel, so the triangles may come in any order.
      if (!(t > buffers.terrainDepth[i])) continue;
      buffers.terrainDepth[i] = static_cast<float>(t);
      // Owner 2 marks terrain, which nearer terrain may still replace; a model pixel with an owner
      // other than 1 or 2 stays as it is.
      if (buffers.depthOwner[i] == 2 || buffers.depth[i] == kNone) {
        buffers.depth[i] = static_cast<float>(t);
        buffers.depthOwner[i] = 2;
      } else if (buffers.depthOwner[i] == 1 && buffers.depth[i] != kHidden && t > buffers.depth[i]) {
        buffers.depth[i] = kHidden;
        buffers.depthSlope[i] = 0;
      }
    }
  }
}

void rasterizeTerrainOcclusion(RasterBuffers& buffers, const TerrainOccluderSet* occluders) {
  if (occluders == nullptr || buffers.occludableArea.emptyRows()) return;
  PixelBox box = buffers.occludableArea;
  box.minRow = std::max(box.minRow, buffers.regionTop);
  box.minCol = std::max(box.minCol, buffers.regionLeft);
  box.maxRow = std::min(box.maxRow, buffers.regionTop + buffers.regionHeight - 1);
  box.maxCol = std::min(box.maxCol, buffers.regionLeft + buffers.regionWidth - 1);
  if (box.empty()) return;
  const double far = buffers.farthestOccludableDepth;
  const ViewProjection& projection = occluders->projection;
  for (const TerrainOccluderMesh& mesh : occluders->meshes) {
    // The shortest array sets the limit, so an index below it is valid in all three.
    const std::size_t vertices =
        std::min({mesh.positions.size() / 3, mesh.screenPoints.size() / 2, mesh.visible.size()});
    const std::size_t count = indexCount(mesh);
    for (std::size_t k = 0; k + 2 < count; k += 3) {
      const std::uint32_t v[3] = {indexAt(mesh, k), indexAt(mesh, k + 1), indexAt(mesh, k + 2)};
      if (v[0] >= vertices || v[1] >= vertices || v[2] >= vertices) continue;
      if (!mesh.visible[v[0]] || !mesh.visible[v[1]] || !mesh.visible[v[2]]) continue;
      double x[3], y[3];
      for (int n = 0; n < 3; ++n) {
        x[n] = mesh.screenPoints[2 * v[n]];
        y[n] = mesh.screenPoints[2 * v[n] + 1];
      }
      // Dropped only when all corners lie beyond the same edge; maxCol and maxRow are inclusive,
      // so their pixels end one further on.
      if ((x[0] < box.minCol && x[1] < box.minCol && x[2] < box.minCol) ||
          (x[0] >= box.maxCol + 1 && x[1] >= box.maxCol + 1 && x[2] >= box.maxCol + 1) ||
          (y[0] < box.minRow && y[1] < box.minRow && y[2] < box.minRow) ||
          (y[0] >= box.maxRow + 1 && y[1] >= box.maxRow + 1 && y[2] >= box.maxRow + 1)) {
        continue;
      }
      double z[3];
      bool behind = false;
      for (int n = 0; n < 3; ++n) {
        const double* p = mesh.positions.data() + 3 * static_cast<std::size_t>(v[n]);
        z[n] = static_cast<float>(toCameraPoint(projection, p[0], p[1], p[2]).z);
        behind = behind || z[n] <= 0;
      }
      // Triangles reaching behind the eye are left out, not clipped.
      if (behind) continue;
      // Even the nearest corner, once pushed back, is too far to hide anything: with far = 1000, a
      // corner at 998 m counts as 1002.996 m.
      if (kPushFactor * std::min({z[0], z[1], z[2]}) + kPushMetres >= far) continue;
      // Reciprocals are passed because 1/z, unlike z, changes linearly across the screen.
      rasterizeOccluderTriangle(buffers, box, x[0], y[0], 1 / z[0], x[1], y[1], 1 / z[1], x[2], y[2], 1 / z[2]);
    }
  }
}

}  // namespace orvane::viewfinder
