#pragma once

#include <qcoro/qcorotask.h>

#include <QImage>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "geodata/elevation/dem_grid.h"
#include "geodata/elevation/elevation_grids.h"
#include "viewfinder/scene/core/polar_terrain_grid.h"
#include "viewfinder/scene/core/scene_lighting.h"
#include "viewfinder/scene/core/terrain_build_token.h"
#include "viewfinder/scene/ground_placeholder_image.h"
#include "viewfinder/scene_loading/terrain_scene_source.h"

namespace orvane::viewfinder {

// The main terrain of the viewfinder: rings around the camera out to 40 km,
// built once for a camera place, eye height and terrain setting. Only the
// eye altitude, the colours (relight) and the drape change afterwards.
struct PolarTerrainMesh {
  TerrainVertexArrays vertices;  // texture coordinates zero until imagery is draped
  std::vector<float> sampleSpacings;
  int rings = 0;
  int steps = 0;
  double cameraElevation = 0;  // m above sea level
  double groundElevation = 0;  // 0 when unknown
  bool groundKnown = false;
  double eyeAltitude = 0;  // the page may move it without a rebuild
  double builtEyeAltitude = 0;
  double cameraLatitude = 0;
  double cameraLongitude = 0;
  double metresPerDegreeLatitude = 111320;
  double metresPerDegreeLongitude = 111320;
  // The grid the mesh was built on: lowered when the camera stands under the ground.
  std::shared_ptr<const geodata::DemGrid> elevationGrid;
  QImage drapeImage;  // the ground placeholder until imagery is draped
  bool imageryDraped = false;
  // Raised on every relight and drape, so cached colours and textures go stale.
  int revision = 0;
  TerrainScratchArrays scratch;
};

// What a polar mesh build is asked for.
struct PolarTerrainMeshRequest {
  bool flattenBelowGround = false;
  std::optional<double> probedGround;
  std::optional<double> fallbackGround;
  std::optional<double> statedElevation;
  std::optional<double> eyeHeight;
  SceneLighting lighting;
  double latitude = 0;
  double longitude = 0;
};

// The elevation grid of a box (north, east, south, west in degrees), with
// the download's progress: geodata::loadElevationGrid unless a test gives
// its own.
using ElevationGridLoader = std::function<QCoro::Task<std::shared_ptr<const geodata::DemGrid>>(
    double north, double east, double south, double west, geodata::GridProgress progress)>;

// The mesh for a camera: the grid of ± 40 km around it, the camera's stance
// (terrainCameraStance), the grid lowered under a buried camera, then the
// fine geometry off the interface loop. Reports the download's steps and
// then the mesh's; throws TerrainBuildCancelled once `token` is cancelled.
QCoro::Task<std::shared_ptr<PolarTerrainMesh>> buildPolarTerrainMesh(PolarTerrainMeshRequest request,
                                                                     std::function<void(TerrainBuildProgress)> progress,
                                                                     std::shared_ptr<TerrainBuildToken> token,
                                                                     ElevationGridLoader loadGrid = {});

// The geometry computed in the background (`debugName` names the run in the
// log); a failed run is computed again on the interface loop. Throws
// TerrainBuildCancelled once `token` is cancelled.
QCoro::Task<PolarMeshGeometry> runPolarMeshWorker(std::string debugName, std::shared_ptr<const geodata::DemGrid> grid,
                                                  SceneLighting lighting, PolarMeshStanding standing,
                                                  std::shared_ptr<TerrainBuildToken> token, bool coarse = false);

// Every vertex shaded anew for `lighting`; the revision moves on.
void relightPolarTerrainMesh(PolarTerrainMesh& mesh, const SceneLighting& lighting);

// The ground within 30 m of the camera laid anew in place for a changed
// standing level (the explicit camera elevation, else the ground; under the
// ground only with flattenBelowGround). True when the mesh is up to date
// afterwards (nothing changed, or re-levelled; the revision moves on); false
// when the new level needs another lowering of the terrain, so the mesh must
// be built again.
bool relevelGroundNearCamera(PolarTerrainMesh& mesh, std::optional<double> explicitElevation,
                             const SceneLighting& lighting, bool flattenBelowGround);

// Imagery draped on the mesh: each vertex's texture coordinates are the
// pixel `pixelAt` gives its latitude and longitude in `image`.
void drapeImageryOnPolarMesh(
    PolarTerrainMesh& mesh, QImage image,
    const std::function<std::pair<double, double>(double latitude, double longitude)>& pixelAt);

}  // namespace orvane::viewfinder
