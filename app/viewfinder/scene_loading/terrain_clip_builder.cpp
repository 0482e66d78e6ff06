/*
 * Picks the elevation grid that covers the camera and all markers, fetches a wider one only when
 * the mesh's own is too small, and builds the clip from it with the mesh's eye and camera values.
 */
#include "viewfinder/scene_loading/terrain_clip_builder.h"

#include "geodata/elevation/dem_grid.h"
#include "geodata/elevation/elevation_grids.h"

namespace orvane::viewfinder {

namespace {
constexpr double kWiderGridMargin = 0.05;  // degrees
}

// Both arguments are taken by value, so the mesh and the markers stay alive in the coroutine while
// the download is awaited.
QCoro::Task<TerrainClip> buildTerrainClip(std::shared_ptr<const PolarTerrainMesh> mesh,
                                          std::vector<common::GeoPoint> markers, ElevationGridLoader loadGrid) {
  const common::GeoPoint camera{mesh->cameraLatitude, mesh->cameraLongitude};
  std::shared_ptr<const geodata::DemGrid> grid = mesh->elevationGrid;
  if (clipNeedsWiderGrid(camera, markers)) {
    const ClipBox box = terrainClipBox(camera, markers);
    const double north = box.north + kWiderGridMargin;
    const double east = box.east + kWiderGridMargin;
    const double south = box.south - kWiderGridMargin;
    const double west = box.west - kWiderGridMargin;
    std::shared_ptr<const geodata::DemGrid> wider = loadGrid
                                                        ? co_await loadGrid(north, east, south, west, {})
                                                        : co_await geodata::loadElevationGrid(north, east, south, west);
    grid = geodata::applyMeshLowering(mesh->elevationGrid, std::move(wider));
  }
  // Read before the grid is moved into the call below; a missing grid gives spacing 0 instead of
  // being dereferenced.
  const double spacing = grid ? geodata::elevationGridSpacing(*grid) : 0;
  co_return initTerrainClip(std::move(grid), mesh->eyeAltitude, mesh->cameraElevation, mesh->cameraLatitude,
                            mesh->cameraLongitude, spacing);
}

}  // namespace orvane::viewfinder
