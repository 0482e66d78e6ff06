#pragma once

#include <vector>

#include "common/terrain/core/elevation_grid.h"
#include "viewfinder/scene/core/polar_terrain_grid.h"
#include "viewfinder/scene/core/scene_lighting.h"
#include "viewfinder/scene/core/terrain_vertex_arrays.h"

namespace orvane::viewfinder {

// Columns of a sector patch, edge to edge across its angle.
inline constexpr int kSectorPatchColumns = 200;

// The ring distances (m, ascending) of a sector from `innerRadius` to
// `outerRadius`: 70 even rings over the whole sector and 150 from
// `denseFrom` (held within the sector) outwards, merged so that no two kept
// rings are closer than (outer − inner) × 0.0004 + 0.5 m. The ground beyond
// `denseFrom` so gets about three times the rings of the ground before it.
std::vector<double> sectorRingDistances(double innerRadius, double denseFrom, double outerRadius);

// Where a sector patch lies: `halfAngle` (radians) either side of `heading`
// (radians from north, clockwise), from `innerRadius` to `outerRadius` (m)
// with the dense rings from `denseFrom`.
struct SectorPatchShape {
  double heading = 0;
  double halfAngle = 0;
  double innerRadius = 1;
  double denseFrom = 0;
  double outerRadius = 0;
};

// A sector patch's geometry: one row of kSectorPatchColumns vertices a ring
// distance, with the latitudes and longitudes its imagery is placed by.
struct SectorPatchGeometry {
  TerrainVertexArrays vertices;
  int rings = 0;
};

// The sector's lattice over `grid`, sampled as the polar mesh is
// (placeTerrainVertex from `standing`): column l at heading − half + l × 2 ×
// half / 199, a row per sectorRingDistances ring, normals over max(48 m,
// 1.2 × `gridSpacing` (m between the grid's samples), the column arc),
// colours shaded by `lighting`, triangles far rows first (appendLatticeIndices).
SectorPatchGeometry buildSectorPatchGeometry(const common::ElevationGrid& grid, double gridSpacing,
                                             const SceneLighting& lighting, const PolarMeshStanding& standing,
                                             const SectorPatchShape& shape);

}  // namespace orvane::viewfinder
