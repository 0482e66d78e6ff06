#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <string>

#include "geodata/imagery/imagery_mosaic_builder.h"
#include "viewfinder/scene/core/scene_lighting.h"
#include "viewfinder/scene/terrain_patch_mesh.h"
#include "viewfinder/scene_loading/polar_terrain_mesh.h"

namespace orvane::viewfinder {

// A grid patch to build: the light, the imagery source (none: no imagery),
// the label (the model group's key), the eye's altitude and the camera's
// elevation (m above sea level), the distance the patch is drawn at (m),
// the camera's point with its metres per degree of longitude, and the box
// (degrees).
struct GridTerrainPatchRequest {
  SceneLighting lighting;
  std::optional<geodata::TerrainImagery> imagery;
  std::string label;
  double eyeAltitude = 0;
  double representativeDistance = 0;
  double cameraElevation = 0;
  double cameraLatitude = 0;
  double cameraLongitude = 0;
  double metresPerDegreeLongitude = 111320;
  double north = 0;
  double east = 0;
  double south = 0;
  double west = 0;
};

// The imagery mosaic of a box: geodata::buildPatch unless a test gives its own.
using ImageryPatchBuilder = std::function<QCoro::Task<std::optional<geodata::ImageryMosaic>>(
    geodata::TerrainImagery imagery, int zoom, double north, double east, double south, double west,
    geodata::ImageryPatchOptions options)>;

// The terrain under a group of placed models as a latitude and longitude
// grid (patchGridSpacing: at most 104 × 104 samples on whole cells around
// the box), each vertex where the eye sees it, shaded by the light, draped
// with the box's imagery (at patchImageryZoom, the box grown by 0.01°) when
// a source is given. Yields to the interface loop before the first row and
// after every 3 ms of work. None for an empty box, once `cancelled` answers
// true at any check (a mosaic already made is released), or when a source
// is given and no mosaic could be made. Interface loop.
QCoro::Task<std::optional<TerrainPatchMesh>> buildGridTerrainPatch(std::function<bool()> cancelled,
                                                                   GridTerrainPatchRequest request,
                                                                   ElevationGridLoader loadGrid = {},
                                                                   ImageryPatchBuilder buildImagery = {});

}  // namespace orvane::viewfinder
