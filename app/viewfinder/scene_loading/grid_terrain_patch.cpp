/*
 * Builds one rectangular terrain patch in a coroutine: it plans a regular latitude and longitude
 * grid, waits for the heights and then for any imagery, and turns each grid point into a vertex
 * placed as seen from the eye. The vertex loop works in short slices and asks for cancellation
 * between them, as it does after each load. Along the way it records the farthest distance and the
 * spread of bearings, which become the sector the patch covers. A finished mosaic belongs to this
 * run until it moves into the patch, so every exit in between has to dispose of it.
 */
#include "viewfinder/scene_loading/grid_terrain_patch.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>
#include <utility>

#include "base/angle_math.h"
#include "common/geo/geodesy.h"
#include "common/geo/local_frames.h"
#include "geodata/elevation/elevation_grids.h"
#include "platform/core/async.h"
#include "viewfinder/scene/core/polar_terrain_grid.h"
#include "viewfinder/scene/core/terrain_shading.h"
#include "viewfinder/scene_loading/core/terrain_patch_grid.h"

namespace orvane::viewfinder {
namespace {

// Work between two turns of the interface loop, so that frames keep coming.
constexpr auto kSliceOfWork = std::chrono::milliseconds(3);
constexpr double kImageryMargin = 0.01;  // degrees each side
constexpr double kNormalStep = 180;      // m

// `angle` brought into (−π, π].
double wrapHalfTurn(double angle) {
  constexpr double twoPi = 2 * std::numbers::pi;
  double a = std::fmod(angle, twoPi);
  if (a > std::numbers::pi) a -= twoPi;
  if (a <= -std::numbers::pi) a += twoPi;
  return a;
}

}  // namespace

// Gives none when cancelled, when the box has no extent, or when imagery was requested but could
// not be built. Missing heights do not stop the build.
QCoro::Task<std::optional<TerrainPatchMesh>> buildGridTerrainPatch(std::function<bool()> cancelled,
                                                                   GridTerrainPatchRequest request,
                                                                   ElevationGridLoader loadGrid,
                                                                   ImageryPatchBuilder buildImagery) {
  // An empty function counts as never cancelled.
  const auto isCancelled = [&cancelled] { return cancelled && cancelled(); };
  if (isCancelled() || request.north <= request.south || request.east <= request.west) co_return std::nullopt;
  const PatchGrid plan = patchGridSpacing(request.south, request.north, request.west, request.east);
  const double cell = plan.spacing;
  const double south = plan.southOrigin, west = plan.westOrigin;
  // A line of n points spans n - 1 cells: 5 rows 0.01 degree apart reach 0.04 degree north of the
  // origin. The loads below use these edges, not the requested ones, so that they match the
  // vertices.
  const double north = south + (plan.rows - 1) * cell;
  const double east = west + (plan.columns - 1) * cell;

  std::shared_ptr<const geodata::DemGrid> grid = loadGrid
                                                     ? co_await loadGrid(north, east, south, west, {})
                                                     : co_await geodata::loadElevationGrid(north, east, south, west);
  // An empty grid stands in for a failed load, so the lambdas and the loop can use the pointer
  // without a null test.
  if (!grid) grid = std::make_shared<geodata::EmptyDemGrid>();
  if (isCancelled()) co_return std::nullopt;

  std::optional<geodata::ImageryMosaic> mosaic;
  if (request.imagery) {
    const int zoom = patchImageryZoom(north - south, east - west, (north + south) / 2);
    // Copied rather than moved, because isCancelled goes on reading `cancelled` for the rest of
    // the build.
    geodata::ImageryPatchOptions options{.cancelled = cancelled};
    mosaic = buildImagery
                 ? co_await buildImagery(*request.imagery, zoom, north + kImageryMargin, east + kImageryMargin,
                                         south - kImageryMargin, west - kImageryMargin, std::move(options))
                 : co_await geodata::buildPatch(*request.imagery, zoom, north + kImageryMargin, east + kImageryMargin,
                                                south - kImageryMargin, west - kImageryMargin, std::move(options));
    // Without its imagery the patch would show bare ground over the
    // imagery the far band or the polar mesh already drape there.
    if (!mosaic) co_return std::nullopt;
  }
  // Must not be called once the mosaic has moved into the patch: a moved-from optional still tests
  // as holding a value.
  const auto release = [&mosaic] {
    if (mosaic) geodata::disposeImageryMosaic(*mosaic);
  };
  // Cancellation may come during the imagery wait and a mosaic still be returned, so it is
  // released here.
  if (isCancelled()) {
    release();
    co_return std::nullopt;
  }

  const int rows = plan.rows, columns = plan.columns;
  const std::size_t n = static_cast<std::size_t>(rows) * columns;
  TerrainPatchMesh patch;
  TerrainVertexArrays& v = patch.vertices;
  v.vertexCount = static_cast<int>(n);
  v.positions.resize(3 * n);
  v.azimuths.resize(n);
  // The zeros remain as they are when the patch has no mosaic.
  v.textureCoords.assign(2 * n, 0.0f);
  v.colours.resize(n);
  v.normals.resize(3 * n);
  const TerrainElevationAt elevationAt = [&grid](double latitude, double longitude) {
    return grid->elevationAt(latitude, longitude);
  };
  const common::GeoPoint camera{request.cameraLatitude, request.cameraLongitude};
  double farDistance = 0;
  double reference = 0;
  double smallest = 0, largest = 0;

  auto sliceStarted = std::chrono::steady_clock::now();
  for (int j = 0; j < rows; ++j) {
    // The first row always yields once before any work. Later the clock is read only between rows,
    // so a slice can overrun its 3 ms by up to one row.
    if (j == 0 || std::chrono::steady_clock::now() - sliceStarted > kSliceOfWork) {
      co_await platform::delay(std::chrono::milliseconds(0));
      sliceStarted = std::chrono::steady_clock::now();
      if (isCancelled()) {
        release();
        co_return std::nullopt;
      }
    }
    const double latitude = south + j * cell;
    for (int l = 0; l < columns; ++l) {
      const double longitude = west + l * cell;
      // Vertices run west to east within a row and rows run south to north: with 5 columns, row 2
      // and column 3 give index 13, whose position fills entries 39 to 41.
      const std::size_t at = static_cast<std::size_t>(j) * columns + l;
      // Where the grid holds no height, the vertex takes the camera's ground elevation instead of
      // leaving a hole.
      const double height = grid->elevationAt(latitude, longitude).value_or(request.cameraElevation);
      const common::GeoPoint point{latitude, longitude};
      common::ApparentPosition p{0, 0, 0, 0, height};
      double azimuth = 0;
      // The camera's own point stands where it is; any other is seen from the eye.
      if (latitude != camera.latitude || longitude != camera.longitude) {
        const common::VincentyResult inverse = common::vincentyInverse(camera, point);
        azimuth = base::toRadians(inverse.bearingDegrees);
        // Points closer than 1 m are placed as if 1 m away; the branch for the camera's own point
        // applies the same minimum to farDistance.
        const double distance = std::max(inverse.distanceMetres, 1.0);
        farDistance = std::max(farDistance, distance);
        const double elevation = common::elevationAngleBetween(camera, point, request.eyeAltitude, height);
        p = common::apparentPositionAlong(azimuth, distance, elevation, request.eyeAltitude);
      } else {
        farDistance = std::max(farDistance, 1.0);
      }
      if (at == 0) reference = azimuth;
      // Bearings are compared relative to the first vertex, so a patch across a wrap of the
      // compass stays in one piece: with a reference of 350 degrees, a vertex at 10 degrees
      // differs by -340, which wraps to +20.
      const double relative = wrapHalfTurn(azimuth - reference);
      smallest = std::min(smallest, relative);
      largest = std::max(largest, relative);
      v.positions[3 * at] = static_cast<float>(p.east);
      v.positions[3 * at + 1] = static_cast<float>(p.north);
      v.positions[3 * at + 2] = static_cast<float>(p.up);
      v.azimuths[at] = static_cast<float>(azimuth);
      if (mosaic) {
        const geodata::ImageryTilePoint pixel = mosaic->pixelAt(latitude, longitude);
        v.textureCoords[2 * at] = static_cast<float>(pixel.x);
        v.textureCoords[2 * at + 1] = static_cast<float>(pixel.y);
      }
      // Slopes are sampled from the height grid through elevationAt, not from neighbouring
      // vertices, so they don't depend on the order of the walk.
      terrainNormalAt(elevationAt, v.normals, at, latitude, longitude, request.metresPerDegreeLongitude, kNormalStep);
    }
  }
  // The loop leaves the colours at their initial values; they are set in one pass once every
  // normal has been written.
  relightTerrainColours(v, request.lighting);
  v.indices = gridTriangleIndices(rows, columns);
  patch.representativeDistance = request.representativeDistance;
  patch.imagery = std::move(mosaic);
  patch.label = std::move(request.label);
  patch.isBandSlice = false;
  patch.farDistance = farDistance;
  // With a reference of 350 degrees and offsets from -4 to 20, the centre is 358 and the half
  // width 12. The sum is not wrapped, so offsets from 0 to 30 give a centre of 365.
  patch.centreAzimuth = reference + (smallest + largest) / 2;
  patch.halfWidth = (largest - smallest) / 2;
  co_return patch;
}

}  // namespace orvane::viewfinder
