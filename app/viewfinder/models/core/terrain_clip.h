#pragma once

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "common/geo/geo_point.h"
#include "common/terrain/core/elevation_grid.h"

namespace orvane::viewfinder {

// A cached horizon cell of the terrain clip: the highest elevation angle
// (radians) found along one bearing out to a distance.
struct TerrainHorizonCell {
  double distance = 0;
  double angle = 0;
};

// What cutting placed models at the terrain surface needs: the grid to clip
// against, the camera point, the eye altitude and camera elevation (metres
// above sea level), the step the terrain is sampled at (metres), the band of
// distances (far, near; metres) and the horizon cells found so far.
struct TerrainClip {
  std::shared_ptr<const common::ElevationGrid> elevationGrid;
  double cameraLatitude = 0;
  double cameraLongitude = 0;
  double eyeAltitude = 0;
  double cameraElevation = 0;
  double sampleStep = 12;
  std::pair<double, double> distanceBand{40000, 500};
  std::map<long long, TerrainHorizonCell> horizonCache;
};

// A new clip with an empty horizon cache; the sample step is half the grid's
// spacing (metres), clamped to 12 … 45 m.
TerrainClip initTerrainClip(std::shared_ptr<const common::ElevationGrid> grid, double eyeAltitude,
                            double cameraElevation, double cameraLatitude, double cameraLongitude, double gridSpacing,
                            std::pair<double, double> distanceBand = {40000, 500});

// The box (south, west, north, east) of the camera point and the markers.
struct ClipBox {
  double south = 0;
  double west = 0;
  double north = 0;
  double east = 0;
};
ClipBox terrainClipBox(const common::GeoPoint& camera, const std::vector<common::GeoPoint>& markers);

// Whether a marker stands more than 36000 m from the camera (geodesic
// distance), so the clip needs a grid wider than the terrain mesh's.
inline constexpr double kClipGridReach = 36000;
bool clipNeedsWiderGrid(const common::GeoPoint& camera, const std::vector<common::GeoPoint>& markers);

}  // namespace orvane::viewfinder
