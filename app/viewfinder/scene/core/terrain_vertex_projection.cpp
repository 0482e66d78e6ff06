/*
 * Projects terrain vertices to screen points for one frame, optionally skipping those beyond an
 * azimuth limit. The whole-mesh function sizes and zeroes the output arrays and then runs the
 * range function over all vertices. The range function reads from the sizes of those arrays which
 * results are wanted, so they must be set up before it is called.
 */
#include "viewfinder/scene/core/terrain_vertex_projection.h"

#include <algorithm>

#include "viewfinder/scene/core/scene_projection.h"

namespace orvane::viewfinder {

TerrainVertexProjection projectTerrainVertices(const ViewProjection& projection, std::span<const double> positions,
                                               std::span<const double> azimuths, std::optional<double> flatHeight,
                                               const std::optional<AzimuthCulling>& culling, bool withDepths) {
  const std::size_t vertexCount = positions.size() / 3;
  TerrainVertexProjection out;
  out.screenPoints.assign(vertexCount * 2, 0.0f);
  out.visible.assign(vertexCount, 0);
  // A filled depth array is the only sign to the range function that depths are wanted.
  if (withDepths) out.depths.assign(vertexCount, 0.0f);
  // Without an azimuth per vertex nothing can be culled.
  if (culling.has_value() && azimuths.size() >= vertexCount) out.outside.assign(vertexCount, 0);
  projectTerrainVertexRange(projection, positions, azimuths, flatHeight, culling, 0, vertexCount, out);
  return out;
}

// Flags are only ever set to 1, never cleared, so the arrays must start at zero for each frame.
// Each vertex writes only its own elements, which is why ranges running side by side must not
// overlap.
void projectTerrainVertexRange(const ViewProjection& projection, std::span<const double> positions,
                               std::span<const double> azimuths, std::optional<double> flatHeight,
                               const std::optional<AzimuthCulling>& culling, std::size_t from, std::size_t to,
                               TerrainVertexProjection& out) {
  const std::size_t vertexCount = out.visible.size();
  const bool culled = culling.has_value() && out.outside.size() >= vertexCount && azimuths.size() >= vertexCount;
  const bool withDepths = out.depths.size() >= vertexCount;
  // The upper end is clamped to the mesh, so a last block may overshoot; a start beyond the end
  // projects nothing.
  for (std::size_t j = from; j < std::min(to, vertexCount); ++j) {
    if (culled && isOutsideAzimuthLimit(*culling, azimuths[j])) {
      out.outside[j] = 1;
      continue;
    }
    const double up = flatHeight ? *flatHeight : positions[j * 3 + 2];
    const CameraPoint exact = toCameraPoint(projection, positions[j * 3], positions[j * 3 + 1], up);
    // Rounded before the visibility test, so that the test, the screen point and the depth all use
    // the same values.
    const CameraPoint c{static_cast<float>(exact.x), static_cast<float>(exact.y), static_cast<float>(exact.z)};
    // A vertex behind the camera keeps visible at 0 and its screen point unwritten, so check the
    // flag before reading the point.
    if (!isInFrontOfCamera(projection, c)) continue;
    const common::PlanePoint s = projectCameraPoint(projection, c);
    out.screenPoints[j * 2] = static_cast<float>(s.x);
    out.screenPoints[j * 2 + 1] = static_cast<float>(s.y);
    out.visible[j] = 1;
    if (withDepths) out.depths[j] = static_cast<float>(c.z);
  }
}

}  // namespace orvane::viewfinder
