/*
 * Builds the ring-shaped terrain around a camera and later alters it in place. A build loads an
 * elevation grid, works out how the camera stands on it, lowers the grid where the stance asks for
 * it, computes the geometry on a worker and gathers everything in one mesh. Relighting,
 * relevelling and draping then work on the arrays and the grid kept in that mesh, and raise its
 * revision when they change it. A cancelled token ends a build by an exception at the checks that
 * follow its waits.
 */
#include "viewfinder/scene_loading/polar_terrain_mesh.h"

#include <QScopeGuard>
#include <atomic>
#include <chrono>
#include <cmath>
#include <exception>
#include <numbers>
#include <utility>

#include "geodata/elevation/core/dem_grid_math.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "viewfinder/scene/core/ground_relevelling.h"
#include "viewfinder/scene/terrain_refresh_worker.h"
#include "viewfinder/scene_loading/core/terrain_camera_stance.h"

namespace orvane::viewfinder {
namespace {

constexpr double kMetresPerDegreeLatitude = 111320;
constexpr double kReach = 40000;  // m: the box the grid is loaded for, either way
constexpr auto kProgressPause = std::chrono::milliseconds(16);

}  // namespace

QCoro::Task<PolarMeshGeometry> runPolarMeshWorker(std::string debugName, std::shared_ptr<const geodata::DemGrid> grid,
                                                  SceneLighting lighting, PolarMeshStanding standing,
                                                  std::shared_ptr<TerrainBuildToken> token, bool coarse) {
  // A caller may pass no token; one made here spares the code below any null test.
  if (!token) token = std::make_shared<TerrainBuildToken>();
  token->throwIfCancelled();
  // A killed worker's thread still finishes its message: the flag stops its
  // computation between rings.
  auto stop = std::make_shared<std::atomic<bool>>(false);
  const TerrainBuildToken::CallbackId callback = token->addCancelCallback([stop] { stop->store(true); });
  // Runs on every way out, exceptions included, so the token keeps no callback of a finished run.
  const auto forget = qScopeGuard([&] { token->removeCancelCallback(callback); });
  // One function serves the worker and the fallback, so both compute the same geometry. It holds
  // the grid and the flag by shared pointer and the lighting by value, because a cancelled
  // worker's thread may still be computing after this coroutine has ended.
  const std::function<std::optional<PolarMeshGeometry>(const PolarMeshStanding&)> compute =
      [grid, lighting, coarse, stop](const PolarMeshStanding& at) {
        return buildPolarMeshGeometry(*grid, lighting, coarse, at, [stop] { return stop->load(); });
      };
  // The outer optional tells whether a run came back at all, the inner one whether it reached its
  // end. Outer empty means the worker failed and the geometry is computed again; inner empty means
  // the run was stopped and counts as cancelled.
  std::optional<std::optional<PolarMeshGeometry>> geometry;
  try {
    geometry = co_await spawnTerrainRefreshWorker(standing, compute, token, startTerrainWorkerThread, debugName);
  } catch (const TerrainWorkerError& error) {
    // A C++ failure carries no stack trace: the run's name stands in its place.
    platform::logLine("[viewfinder] terrain isolate geometry failed; falling back to UI isolate: " +
                      std::string(error.what()) + "\n" + debugName);
  }
  // Comes before the fallback, so that a cancelled build whose worker also failed does not start
  // the heavy computation once more.
  token->throwIfCancelled();
  // No wait lies inside this call: the thread is held until the geometry is complete or the flag
  // stops it.
  if (!geometry) geometry = compute(standing);
  if (!*geometry) throw TerrainBuildCancelled();
  co_return std::move(**geometry);
}

QCoro::Task<std::shared_ptr<PolarTerrainMesh>> buildPolarTerrainMesh(PolarTerrainMeshRequest request,
                                                                     std::function<void(TerrainBuildProgress)> progress,
                                                                     std::shared_ptr<TerrainBuildToken> token,
                                                                     ElevationGridLoader loadGrid) {
  // Refers to the parameter itself, which the coroutine keeps alive across its waits.
  const auto report = [&progress](TerrainBuildProgress step) {
    if (progress) progress(step);
  };
  const auto checkCancelled = [&token] {
    if (token) token->throwIfCancelled();
  };
  checkCancelled();
  // A degree of longitude shrinks with the cosine of the latitude: at 60 degrees it is 55660 m, so
  // the box reaches about 0.72 degrees east and west, against 0.36 north and south.
  const double m = kMetresPerDegreeLatitude * std::cos(request.latitude * std::numbers::pi / 180);
  report({.stage = TerrainBuildProgress::Stage::elevationDownload});
  const double north = request.latitude + kReach / kMetresPerDegreeLatitude;
  const double south = request.latitude - kReach / kMetresPerDegreeLatitude;
  const double east = request.longitude + kReach / m, west = request.longitude - kReach / m;
  // Holds its own copy of the callback, since the function is handed on to the loader.
  const geodata::GridProgress gridProgress = [progress](int done, int total) {
    if (progress) progress({.stage = TerrainBuildProgress::Stage::elevationDownload, .done = done, .total = total});
  };
  std::shared_ptr<const geodata::DemGrid> grid =
      loadGrid ? co_await loadGrid(north, east, south, west, gridProgress)
               : co_await geodata::loadElevationGrid(north, east, south, west, gridProgress);
  checkCancelled();
  // An empty grid stands in for a null one, so the steps below can use the grid without a test.
  if (!grid) grid = std::make_shared<geodata::EmptyDemGrid>();

  report({.stage = TerrainBuildProgress::Stage::buildingMesh});
  // One short pause so that the page can show the mesh phase before the heavy work.
  co_await platform::delay(kProgressPause);
  checkCancelled();
  // The clock starts after the download and the pause, so the logged time covers only the work on
  // the mesh.
  const auto started = std::chrono::steady_clock::now();
  // The grid's ground is read before the lowering: the stance decides how the grid is lowered, so
  // the two steps cannot change places.
  const TerrainCameraStance stance =
      terrainCameraStance({.flattenBelowGround = request.flattenBelowGround,
                           .probedGround = request.probedGround,
                           .gridGround = grid->elevationAt(request.latitude, request.longitude),
                           .fallbackGround = request.fallbackGround,
                           .statedElevation = request.statedElevation,
                           .eyeHeight = request.eyeHeight});
  // An unknown ground is passed as none, because a bare 0 would look like ground at sea level.
  std::shared_ptr<const geodata::DemGrid> lowered =
      geodata::lowerGridUnderCamera(grid, stance.groundKnown ? std::optional<double>(stance.ground) : std::nullopt,
                                    request.latitude, request.longitude, stance.cameraElevation);

  const int rings = static_cast<int>(fineRingRadii().size());
  platform::logLine("[viewfinder] building terrain mesh off-isolate: rings=" + std::to_string(rings) + " angular=" +
                    std::to_string(kFinePolarSteps) + " vertices=" + std::to_string(rings * kFinePolarSteps + 1));
  const PolarMeshStanding standing{.eyeAltitude = stance.eyeAltitude,
                                   .cameraElevation = stance.cameraElevation,
                                   .cameraLatitude = request.latitude,
                                   .cameraLongitude = request.longitude,
                                   .metresPerDegreeLongitude = m};
  // The worker gets a copy of the pointer; the mesh takes the same grid below, for relevelling
  // later.
  PolarMeshGeometry geometry =
      co_await runPolarMeshWorker("terrain-mesh-geometry", lowered, request.lighting, standing, token);
  platform::logLine(
      "[viewfinder] terrain mesh built in " +
      std::to_string(
          std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count()) +
      " ms");

  auto mesh = std::make_shared<PolarTerrainMesh>();
  mesh->vertices = std::move(geometry.vertices);
  // Follows the move above, because the vertex count arrives with the vertices. Each vertex has
  // two coordinates, so 100 vertices get 200 zeros.
  mesh->vertices.textureCoords.assign(2 * static_cast<std::size_t>(mesh->vertices.vertexCount), 0.0f);
  mesh->sampleSpacings = std::move(geometry.sampleSpacings);
  mesh->rings = geometry.rings;
  mesh->steps = geometry.steps;
  mesh->cameraElevation = stance.cameraElevation;
  mesh->groundElevation = stance.ground;
  mesh->groundKnown = stance.groundKnown;
  // Both altitudes start equal; the eye may move later, while the built one records where the
  // geometry was computed.
  mesh->eyeAltitude = mesh->builtEyeAltitude = stance.eyeAltitude;
  mesh->cameraLatitude = request.latitude;
  mesh->cameraLongitude = request.longitude;
  mesh->metresPerDegreeLongitude = m;
  mesh->elevationGrid = std::move(lowered);
  mesh->drapeImage = groundPlaceholderImage();
  co_return mesh;
}

// Positions, grid and drape stay as they are. The revision rises even when the lighting is the
// same as before.
void relightPolarTerrainMesh(PolarTerrainMesh& mesh, const SceneLighting& lighting) {
  relightTerrainColours(mesh.vertices, lighting);
  ++mesh.revision;
}

// Works in two parts: first the tests, which leave the mesh untouched whether they answer true or
// false, then the change itself. A caller that gets false therefore still holds a consistent mesh
// for the old level.
bool relevelGroundNearCamera(PolarTerrainMesh& mesh, std::optional<double> explicitElevation,
                             const SceneLighting& lighting, bool flattenBelowGround) {
  const std::optional<double> ground = mesh.groundKnown ? std::optional<double>(mesh.groundElevation) : std::nullopt;
  const std::optional<double> level = cameraStandingLevel(ground, explicitElevation, flattenBelowGround);
  // With no level to stand on, or one within a millionth of a metre of the present one, there is
  // nothing to do and the revision stays.
  if (!level || std::abs(*level - mesh.cameraElevation) < 1e-6) return true;
  // The drop the new level needs against the one the mesh was built with.
  const auto* lowered = dynamic_cast<const geodata::LoweredElevationGrid*>(mesh.elevationGrid.get());
  // A grid that was never lowered, or none at all, makes the cast null and counts as a drop of 0.
  const double built = lowered ? lowered->drop() : 0;
  const double needed = ground ? geodata::cameraPitDrop(*ground, *level).value_or(0) : 0;
  // The kept grid carries its drop within it. Built with a drop of 5, it serves a new level that
  // also needs 5, but not one that needs 0 or 8.
  if (std::abs(needed - built) > 1e-6) return false;
  if (!mesh.elevationGrid) return false;
  mesh.cameraElevation = *level;
  // Samples the kept grid again, with the eye where the page has moved it since the build.
  relevelVerticesNearCamera(mesh.vertices, mesh.sampleSpacings, *mesh.elevationGrid, lighting,
                            {.eyeAltitude = mesh.eyeAltitude,
                             .cameraElevation = *level,
                             .cameraLatitude = mesh.cameraLatitude,
                             .cameraLongitude = mesh.cameraLongitude,
                             .metresPerDegreeLongitude = mesh.metresPerDegreeLongitude});
  ++mesh.revision;
  return true;
}

// The coordinates are stored as pixelAt gives them, with no scaling by the image size. An empty
// pixelAt throws at the first vertex, before the image, the flag or the revision changes.
void drapeImageryOnPolarMesh(
    PolarTerrainMesh& mesh, QImage image,
    const std::function<std::pair<double, double>(double latitude, double longitude)>& pixelAt) {
  TerrainVertexArrays& v = mesh.vertices;
  const std::size_t count = static_cast<std::size_t>(v.vertexCount);
  v.textureCoords.resize(2 * count);
  for (std::size_t at = 0; at < count; ++at) {
    const auto [u, w] = pixelAt(v.latitudes[at], v.longitudes[at]);
    // The pairs lie one after the other: vertex 3 has its coordinates at 6 and 7.
    v.textureCoords[2 * at] = static_cast<float>(u);
    v.textureCoords[2 * at + 1] = static_cast<float>(w);
  }
  mesh.drapeImage = std::move(image);
  mesh.imageryDraped = true;
  ++mesh.revision;
}

}  // namespace orvane::viewfinder
