/*
 * Builds one terrain patch for a sector around the camera: checks the radii, loads a grid for the
 * sector's box, has a worker compute the vertices and then lays the imagery over them. The
 * geometry is computed from the request and the grid alone, so a failed worker run is repeated on
 * the calling thread with the same function. buildTerrainSectorPatch takes over the mosaic, and
 * hands it to the patch or disposes of it when the radii leave nothing to draw.
 */
#include "viewfinder/scene_loading/terrain_sector_patch_builder.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "geodata/elevation/elevation_grids.h"
#include "platform/core/log.h"
#include "viewfinder/scene/terrain_refresh_worker.h"

namespace orvane::viewfinder {
namespace {

constexpr double kMetresPerDegreeLatitude = 111320;
constexpr double kBoxMargin = 0.002;  // degrees: room for the normals' side samples at the edges
constexpr char kWorkerName[] = "terrain-patch-geometry";

}  // namespace

QCoro::Task<SectorPatchGeometry> runSectorPatchWorker(std::shared_ptr<const geodata::DemGrid> grid,
                                                      SectorPatchRequest request) {
  const double spacing = geodata::elevationGridSpacing(*grid);
  // Holds a share of the grid, so the heights stay in memory while a worker reads them.
  const std::function<SectorPatchGeometry(const SectorPatchRequest&)> compute = [grid,
                                                                                 spacing](const SectorPatchRequest& r) {
    return buildSectorPatchGeometry(*grid, spacing, r.lighting, r.standing, r.shape);
  };
  try {
    // The token is made here and kept by no caller, so callers have no means to cancel this run.
    co_return co_await spawnTerrainRefreshWorker(request, compute, std::make_shared<TerrainBuildToken>(),
                                                 startTerrainWorkerThread, kWorkerName);
  } catch (const TerrainWorkerError& error) {
    // A C++ failure keeps no stack trace: the worker's stack text where it
    // sent one, else the run's name.
    const std::string stack = error.stackText().empty() ? std::string(kWorkerName) : error.stackText();
    platform::logLine("[viewfinder] terrain patch isolate geometry failed; falling back to UI isolate: " +
                      std::string(error.what()) + "\n" + stack);
  }
  co_return compute(request);
}

QCoro::Task<std::shared_ptr<const TerrainSectorPatch>> buildTerrainSectorPatch(
    geodata::ImageryMosaic mosaic, SectorPatchRequest request, std::shared_ptr<const geodata::DemGrid> meshGrid,
    ElevationGridLoader loadGrid) {
  // Kept beside the clamped value: the mesh starts at 1 m or more, while the patch reports the
  // radius that was asked for.
  const double askedInner = request.shape.innerRadius;
  SectorPatchShape& shape = request.shape;
  shape.innerRadius = std::max(askedInner, 1.0);
  // Written as a negation so that a NaN radius fails too. An inner radius of 0 becomes 1, so an
  // outer radius of 1 is already empty.
  if (!(shape.outerRadius > shape.innerRadius)) {
    geodata::disposeImageryMosaic(mosaic);
    co_return std::shared_ptr<const TerrainSectorPatch>();
  }
  const PolarMeshStanding& standing = request.standing;
  const common::GeoBox box =
      sectorBounds(standing, shape.innerRadius, shape.outerRadius, shape.heading, shape.halfAngle);
  const double north = box.north + kBoxMargin, east = box.east + kBoxMargin;
  const double south = box.south - kBoxMargin, west = box.west - kBoxMargin;
  std::shared_ptr<const geodata::DemGrid> grid = loadGrid
                                                     ? co_await loadGrid(north, east, south, west, {})
                                                     : co_await geodata::loadElevationGrid(north, east, south, west);
  if (!grid) grid = std::make_shared<geodata::EmptyDemGrid>();
  grid = geodata::applyMeshLowering(meshGrid, std::move(grid));

  SectorPatchGeometry geometry = co_await runSectorPatchWorker(grid, request);
  TerrainVertexArrays& v = geometry.vertices;
  auto patch = std::make_shared<TerrainSectorPatch>();
  const std::size_t count = static_cast<std::size_t>(v.vertexCount);
  patch->textureCoords.assign(2 * count, 0.0);
  if (!mosaic.image.isNull()) {
    // Made once here: the patch is drawn every frame and never changes.
    const double width = mosaic.image.width(), height = mosaic.image.height();
    for (std::size_t at = 0; at < count; ++at) {
      const geodata::ImageryTilePoint pixel = mosaic.pixelAt(v.latitudes[at], v.longitudes[at]);
      // Pixels become fractions of the image: x 128 in a width of 512 gives 0.25.
      patch->textureCoords[2 * at] = pixel.x / width;
      patch->textureCoords[2 * at + 1] = pixel.y / height;
    }
  }
  patch->positions.assign(v.positions.begin(), v.positions.end());
  patch->azimuths.assign(v.azimuths.begin(), v.azimuths.end());
  patch->colours = std::move(v.colours);
  patch->normals = std::move(v.normals);
  patch->indices = std::move(v.indices);
  patch->vertexCount = v.vertexCount;
  patch->imageryZoom = mosaic.zoom;
  // Moved last, because the texture coordinates and the zoom above are still read from it.
  patch->imagery = std::move(mosaic);
  const double m = (shape.denseFrom + shape.outerRadius) / 2;
  patch->midRadius = m;
  // Heading 0 points north and a quarter turn east, hence cosine for latitude and sine for
  // longitude.
  patch->centreLatitude = standing.cameraLatitude + std::cos(shape.heading) * m / kMetresPerDegreeLatitude;
  patch->centreLongitude = standing.cameraLongitude + std::sin(shape.heading) * m / standing.metresPerDegreeLongitude;
  // The larger of half the arc at the middle radius and half the depth: m 4000 with half angle 0.5
  // gives 2000, radii 1000 to 6000 give 2500, so 2500 is taken.
  patch->boundingRadius = std::max(m * shape.halfAngle, (shape.outerRadius - askedInner) / 2);
  patch->innerRadius = askedInner;
  patch->outerRadius = shape.outerRadius;
  patch->heading = normalizeAngle(shape.heading);
  patch->halfAngle = shape.halfAngle;
  co_return patch;
}

}  // namespace orvane::viewfinder
