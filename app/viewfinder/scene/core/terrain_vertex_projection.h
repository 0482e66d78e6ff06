#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "viewfinder/scene/core/terrain_azimuth_culling.h"
#include "viewfinder/sky/core/view_projection.h"

namespace orvane::viewfinder {

// A terrain mesh's vertices on the picture of one frame.
struct TerrainVertexProjection {
  std::vector<float> screenPoints;    // x, y per vertex (pixels); set where visible
  std::vector<std::uint8_t> visible;  // 1: in front of the camera
  std::vector<float> depths;          // metres along the line of sight; empty unless asked for
  std::vector<std::uint8_t> outside;  // 1: culled by azimuth; empty without culling
};

// Projects every vertex (east, north, up per vertex in `positions`, up
// replaced by `flatHeight` when given). With `culling`, a vertex whose
// azimuth (`azimuths`, radians per vertex) lies beyond its limit is flagged
// outside and not projected; a vertex in front of the camera gets its screen
// point, and its depth when `withDepths`. Camera points are computed in
// double precision and rounded to floats.
TerrainVertexProjection projectTerrainVertices(const ViewProjection& projection, std::span<const double> positions,
                                               std::span<const double> azimuths, std::optional<double> flatHeight,
                                               const std::optional<AzimuthCulling>& culling, bool withDepths);

// The same for vertices [from, to) into `out`, whose arrays are already
// sized for the whole mesh (screen points, visibility, and depths and
// outside flags where wanted); ranges may be projected side by side.
void projectTerrainVertexRange(const ViewProjection& projection, std::span<const double> positions,
                               std::span<const double> azimuths, std::optional<double> flatHeight,
                               const std::optional<AzimuthCulling>& culling, std::size_t from, std::size_t to,
                               TerrainVertexProjection& out);

}  // namespace orvane::viewfinder
