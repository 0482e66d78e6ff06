/*
 * Prepares the data for clipping against the terrain: the camera values with a sampling step, the
 * box around camera and markers, and whether a marker is far enough away to need a wider elevation
 * grid. The functions keep no state and do not call each other.
 */
#include "viewfinder/models/core/terrain_clip.h"

#include <algorithm>

#include "common/geo/geodesy.h"

namespace orvane::viewfinder {

TerrainClip initTerrainClip(std::shared_ptr<const common::ElevationGrid> grid, double eyeAltitude,
                            double cameraElevation, double cameraLatitude, double cameraLongitude, double gridSpacing,
                            std::pair<double, double> distanceBand) {
  TerrainClip clip;
  clip.elevationGrid = std::move(grid);
  clip.cameraLatitude = cameraLatitude;
  clip.cameraLongitude = cameraLongitude;
  clip.eyeAltitude = eyeAltitude;
  clip.cameraElevation = cameraElevation;
  // Half the grid spacing, held between 12 and 45: a spacing of 50 gives 25, 10 gives 12 and 200
  // gives 45.
  clip.sampleStep = std::clamp(gridSpacing / 2, 12.0, 45.0);
  clip.distanceBand = distanceBand;
  return clip;
}

ClipBox terrainClipBox(const common::GeoPoint& camera, const std::vector<common::GeoPoint>& markers) {
  // Starting from the camera keeps it inside the box; without markers the box is that single
  // point.
  ClipBox box{camera.latitude, camera.longitude, camera.latitude, camera.longitude};
  for (const common::GeoPoint& m : markers) {
    box.south = std::min(box.south, m.latitude);
    box.north = std::max(box.north, m.latitude);
    box.west = std::min(box.west, m.longitude);
    box.east = std::max(box.east, m.longitude);
  }
  return box;
}

bool clipNeedsWiderGrid(const common::GeoPoint& camera, const std::vector<common::GeoPoint>& markers) {
  // One marker beyond the reach is enough, and an empty list gives false.
  return std::any_of(markers.begin(), markers.end(),
                     [&](const common::GeoPoint& m) { return common::geodesicDistance(camera, m) > kClipGridReach; });
}

}  // namespace orvane::viewfinder
