#pragma once

#include <qcoro/qcorotask.h>

#include <memory>

#include "geodata/elevation/dem_grid.h"
#include "geodata/imagery/imagery_mosaic_builder.h"
#include "viewfinder/scene/core/polar_terrain_grid.h"
#include "viewfinder/scene/core/scene_lighting.h"
#include "viewfinder/scene/core/sector_patch_geometry.h"
#include "viewfinder/scene/terrain_sector_patch.h"
#include "viewfinder/scene_loading/polar_terrain_mesh.h"

namespace orvane::viewfinder {

// What a sector patch is built for: the polar mesh's standing (its eye
// altitude, camera elevation, camera point and metres per degree of
// longitude), the light, and the sector (radians, metres; an inner radius
// below 1 m is sampled from 1 m).
struct SectorPatchRequest {
  PolarMeshStanding standing;
  SceneLighting lighting;
  SectorPatchShape shape;
};

// The patch of `request` draped with `mosaic` (already built for the
// sector's box): the elevation of the box grown by 0.002°, lowered as
// `meshGrid` (the grid the polar mesh was built on) is, the geometry in the
// background (runSectorPatchWorker), each vertex's pixel in the mosaic. None
// when the outer radius is not beyond max(inner radius, 1 m); the mosaic is
// then released here. Interface loop.
QCoro::Task<std::shared_ptr<const TerrainSectorPatch>> buildTerrainSectorPatch(
    geodata::ImageryMosaic mosaic, SectorPatchRequest request, std::shared_ptr<const geodata::DemGrid> meshGrid,
    ElevationGridLoader loadGrid = {});

// buildSectorPatchGeometry over `grid` in a background worker
// ("terrain-patch-geometry"); a failed run is logged and computed again on
// the interface loop.
QCoro::Task<SectorPatchGeometry> runSectorPatchWorker(std::shared_ptr<const geodata::DemGrid> grid,
                                                      SectorPatchRequest request);

}  // namespace orvane::viewfinder
