#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "common/terrain/core/elevation_grid.h"
#include "viewfinder/scene/core/scene_lighting.h"
#include "viewfinder/scene/core/terrain_vertex_arrays.h"

namespace orvane::viewfinder {

// Where a far band is seen from and what it covers: the view's heading and
// half angle (radians), the eye's altitude (m above sea level), the camera's
// point and the metres per degree of longitude there, the band's far and
// near distances (m), and the ground spacing of the elevation grid (m,
// elevationGridSpacing).
struct FarBandStanding {
  double heading = 0;
  double halfAngle = 0;
  double eyeAltitude = 0;
  double cameraLatitude = 0;
  double cameraLongitude = 0;
  double metresPerDegreeLongitude = 111320;
  double farDistance = 0;
  double nearDistance = 0;
  double gridSpacing = 0;
};

// A far band's lattice, before it is cut into bands: positions, latitudes,
// longitudes, azimuths, colours and normals (no indices, no texture
// coordinates); vertex (ring r, column c) at r × columnCount + c.
struct FarBandGeometry {
  TerrainVertexArrays vertices;
  int columnCount = 0;
  std::vector<double> ringDistances;  // m, ascending
};

// The sector from the near to the far distance across heading ± half angle,
// sampled as planFarBand says: each sample at its ring distance along its
// column's bearing (Vincenty's direct method), its height from `grid` (0
// where none), placed where the eye sees it (curvature and refraction at the
// ring distance as it stands), its normal over the ring gap (at least the
// column arc and 1.2 spacings), shaded by `lighting`. None once `cancelled`
// answers true (asked between rings, from the builder's thread).
std::optional<FarBandGeometry> buildFarBandGeometry(const common::ElevationGrid& grid, const SceneLighting& lighting,
                                                    const FarBandStanding& standing,
                                                    const std::function<bool()>& cancelled = {});

// The triangles of rings first … last of a lattice of `columns` columns,
// numbered from the first ring's first vertex: ring pairs from the outermost
// inwards, two triangles a cell (far c, far c+1, near c) and (far c+1, near
// c+1, near c), the sides left open. None for a single ring.
std::vector<std::uint16_t> farBandSliceIndices(int columns, int firstRing, int lastRing);

// The pixel of a latitude and longitude (degrees) in a draped image.
using DrapePixelAt = std::function<std::pair<double, double>(double latitude, double longitude)>;

// Rings first … last of the far band as a mesh of their own: copies of the
// vertices' positions, azimuths, colours and normals, farBandSliceIndices,
// and texture coordinates at `pixelAt` of each vertex's latitude and
// longitude (zero without one). No latitudes or longitudes are kept.
TerrainVertexArrays sliceFarBandVertices(const FarBandGeometry& geometry, int firstRing, int lastRing,
                                         const DrapePixelAt& pixelAt);

}  // namespace orvane::viewfinder
