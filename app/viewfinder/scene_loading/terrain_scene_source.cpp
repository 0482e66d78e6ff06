/*
 * Builds terrain scenes for a viewfinder load from elevation grids. A detailed build loads a grid,
 * meshes it and remembers the unlowered grid; a later nearby preview reuses that grid for a quick
 * mesh while source, age and distance still fit. Both paths pass through scenePreviewOf and then
 * settleGround, which relies on the ground fields the former filled. Ground probes run beside
 * them, and requests for the key asked last share its lookup. Probes and detailed builds may
 * outlive the source, so after an await they write to its members only while alive_ still exists.
 */
#include "viewfinder/scene_loading/terrain_scene_source.h"

#include <cmath>
#include <cstdio>
#include <exception>
#include <numbers>
#include <utility>

#include "common/geo/geodesy.h"
#include "geodata/elevation/elevation_sources.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "viewfinder/painter/scene_preview_builder.h"
#include "viewfinder/scene_loading/core/terrain_camera_stance.h"
#include "viewfinder/scene_loading/polar_terrain_mesh.h"

namespace orvane::viewfinder {
namespace {

constexpr auto kPreviewGridAge = std::chrono::seconds(300);
constexpr double kPreviewReachM = 100;
constexpr auto kGroundProbeLimit = std::chrono::milliseconds(8000);

TerrainSceneSource* installedSource = nullptr;

std::string currentDemSourceName() {
  return std::string(geodata::terrainDemSourceName(geodata::currentTerrainDemSource()));
}

// The ground the scene stands on: the page's own, the looked-up one, the
// scene's elevation at its origin, the fallback.
void settleGround(ScenePreview& scene, const TerrainBuildRequest& request) {
  scene.lookedUpElevation = request.groundElevation;
  // Without a page ground, a lookup of 412 beats a fallback of 400. The last two are alternatives:
  // a scene already marked as having a known ground takes its sampled height, and the fallback
  // counts just when that ground was unknown.
  const std::optional<double> ground = request.groundOverride    ? request.groundOverride
                                       : request.groundElevation ? request.groundElevation
                                       : scene.groundKnown       ? scene.sampledGround
                                                                 : request.fallbackElevation;
  scene.groundKnown = ground.has_value();
  if (ground) scene.groundElevation = *ground;
}

// The scene a polar mesh stands for: its arrays for the painter's base mesh,
// shaded per vertex over the mesh's drape image.
std::shared_ptr<ScenePreview> scenePreviewOf(const PolarTerrainMesh& mesh, const SceneLighting& lighting,
                                             std::shared_ptr<const geodata::DemGrid> grid) {
  auto scene = std::make_shared<ScenePreview>();
  TerrainSceneInputs& in = scene->inputs;
  in.lighting = lighting;
  TerrainMesh& base = in.baseMesh;
  const TerrainVertexArrays& v = mesh.vertices;
  base.positions.assign(v.positions.begin(), v.positions.end());
  base.indices.assign(v.indices.begin(), v.indices.end());
  base.colours = v.colours;
  base.normals = v.normals;
  base.azimuths.assign(v.azimuths.begin(), v.azimuths.end());
  base.vertexCount = v.vertexCount;
  // The placeholder is one pixel: every vertex samples it.
  base.textureCoordinates.assign(2 * static_cast<std::size_t>(v.vertexCount), 0.0);
  base.baseGroundHeight = mesh.groundElevation;
  base.originLatitude = mesh.cameraLatitude;
  base.originLongitude = mesh.cameraLongitude;
  base.metresPerDegreeLongitude = mesh.metresPerDegreeLongitude;
  // Its own identity, which the solids loaded for it are checked against.
  base.elevationGrid = newTerrainElevationGrid();
  // The closure shares ownership of the grid, so heights can be asked for as long as the base mesh
  // lives. It is the grid handed over with the mesh, not the remembered one, so lowered ground is
  // sampled as lowered.
  base.heightSampler = [grid](double latitude, double longitude) { return grid->elevationAt(latitude, longitude); };
  base.image = mesh.drapeImage;
  in.drapeImage = mesh.drapeImage;
  in.cameraPose.z = mesh.eyeAltitude;
  in.cameraPose.pitch = 0.03;
  in.cameraPose.fieldOfView = 0.75;
  in.showTerrain = true;
  in.renderMode = ViewfinderBuildingRenderMode::batchedClips;
  in.sceneDotMode = ViewfinderSceneDotMode::small;
  scene->fromElevation = true;
  scene->groundElevation = mesh.groundElevation;
  scene->groundKnown = mesh.groundKnown;
  scene->sampledGround = grid->elevationAt(mesh.cameraLatitude, mesh.cameraLongitude);
  scene->eyeAltitude = mesh.eyeAltitude;
  scene->elevationGrid = grid;
  return scene;
}

}  // namespace

// The grid is kept as loaded, before any lowering, because each preview lowers it for its own
// camera. A new detailed build replaces the whole record instead of editing it, so a preview still
// holding the old one is not disturbed.
struct StoredTerrainSceneSource::RememberedGrid {
  std::shared_ptr<const geodata::DemGrid> grid;
  common::GeoPoint point;
  std::chrono::steady_clock::time_point builtAt;
  std::string demSource;
};

StoredTerrainSceneSource::StoredTerrainSceneSource(PointElevationLookup lookup)
    : lookup_(lookup ? std::move(lookup) : PointElevationLookup(&geodata::lookupElevation)) {}
// Destroying alive_ with the other members is what tells a suspended probe or build that the
// source is gone.
StoredTerrainSceneSource::~StoredTerrainSceneSource() = default;

QCoro::Task<std::shared_ptr<ScenePreview>> StoredTerrainSceneSource::nearbyPreview(TerrainBuildRequest request) {
  // The local share keeps the grid alive through the await below, should forget or a newer build
  // replace the member. Nothing after this line reads a member, so no alive_ check is needed.
  const std::shared_ptr<RememberedGrid> remembered = remembered_;
  if (!remembered || remembered->demSource != currentDemSourceName() ||
      std::chrono::steady_clock::now() - remembered->builtAt > kPreviewGridAge) {
    co_return std::shared_ptr<ScenePreview>();
  }
  const double reach = common::geodesicDistance(remembered->point, request.point);
  // A NaN distance compares false with the limit, so it needs the finite check to be turned away.
  if (!std::isfinite(reach) || reach > kPreviewReachM) co_return std::shared_ptr<ScenePreview>();
  // The grid must have a height at the camera.
  const std::shared_ptr<const geodata::DemGrid> grid = remembered->grid;
  const std::optional<double> here = grid->elevationAt(request.point.latitude, request.point.longitude);
  if (!here) co_return std::shared_ptr<ScenePreview>();
  const TerrainCameraStance stance = terrainCameraStance({.flattenBelowGround = request.flattenBelowGround,
                                                          .probedGround = request.groundElevation,
                                                          .gridGround = here,
                                                          .fallbackGround = request.fallbackElevation,
                                                          .statedElevation = request.groundOverride,
                                                          .eyeHeight = request.cameraHeight});
  // Metres in a degree of longitude shrink with the cosine of the latitude: about 55660 at 60
  // degrees.
  const double m = 111320 * std::cos(request.point.latitude * std::numbers::pi / 180);
  // Lowered under a camera that stands below the ground, as the detailed build is.
  const std::shared_ptr<const geodata::DemGrid> lowered =
      geodata::lowerGridUnderCamera(grid, stance.groundKnown ? std::optional<double>(stance.ground) : std::nullopt,
                                    request.point.latitude, request.point.longitude, stance.cameraElevation);
  PolarTerrainMesh mesh;
  PolarMeshGeometry geometry = co_await runPolarMeshWorker(
      "terrain-nearby-preview", lowered, request.lighting,
      {stance.eyeAltitude, stance.cameraElevation, request.point.latitude, request.point.longitude, m}, nullptr, true);
  mesh.vertices = std::move(geometry.vertices);
  mesh.cameraElevation = stance.cameraElevation;
  mesh.groundElevation = stance.ground;
  mesh.groundKnown = stance.groundKnown;
  mesh.eyeAltitude = mesh.builtEyeAltitude = stance.eyeAltitude;
  mesh.cameraLatitude = request.point.latitude;
  mesh.cameraLongitude = request.point.longitude;
  mesh.metresPerDegreeLongitude = m;
  mesh.drapeImage = groundPlaceholderImage();
  mesh.elevationGrid = lowered;
  std::shared_ptr<ScenePreview> scene = scenePreviewOf(mesh, request.lighting, lowered);
  settleGround(*scene, request);
  co_return scene;
}

// Answers from the memo, else joins the running probe of the same key, else starts a lookup.
// Checking for a pending probe and registering a new one happen without an await between them, so
// two callers on the UI thread cannot both miss it.
QCoro::Task<std::optional<double>> StoredTerrainSceneSource::probeCameraGround(common::GeoPoint point) {
  const std::string key = cameraGroundKey(currentDemSourceName(), point);
  if (const auto known = groundMemo_.find(key); known != groundMemo_.end()) co_return std::as_const(known->second);
  if (pendingProbe_ && pendingProbe_->key == key) {
    platform::Completer<std::optional<double>> answer;
    pendingProbe_->waiters.push_back(answer);
    co_return co_await answer;
  }
  // Shared by the member and this coroutine: a request for another key may take over
  // pendingProbe_, yet this probe must still reach its own waiters.
  auto probe = std::make_shared<PendingGroundProbe>(PendingGroundProbe{.key = key, .waiters = {}});
  pendingProbe_ = probe;
  std::weak_ptr<int> alive = alive_;
  std::optional<double> metres;
  try {
    metres = co_await platform::withTimeout(lookup_(point), kGroundProbeLimit);
  } catch (const std::exception& error) {
    platform::logLine(std::string("[viewfinder] camera ground probe failed: ") + error.what());
  }
  // A point that gave nothing is probed again by the next request.
  if (!alive.expired()) {
    if (metres) groundMemo_[key] = *metres;
    // Cleared before the waiters resume, so none of them can join a probe that has finished. The
    // comparison spares a newer probe for another key.
    if (pendingProbe_ == probe) pendingProbe_.reset();
  }
  // Runs even if the source is gone, since the waiters hang on the local probe and would otherwise
  // get no answer from it.
  for (const platform::Completer<std::optional<double>>& waiter : probe->waiters) waiter.complete(metres);
  co_return metres;
}

QCoro::Task<std::shared_ptr<ScenePreview>> StoredTerrainSceneSource::buildDetailedTerrain(
    TerrainBuildRequest request, std::function<void(TerrainBuildProgress)> progress,
    std::shared_ptr<TerrainBuildToken> cancel) {
  std::weak_ptr<int> alive = alive_;
  // The unlowered grid, kept for the nearby preview of the next load.
  auto loaded = std::make_shared<std::shared_ptr<const geodata::DemGrid>>();
  // Passes the grid on to the mesh builder and notes it in loaded. The captures live in the
  // closure, not in the coroutine frame, so the function object has to outlast the load: loaded is
  // used after the await.
  const ElevationGridLoader loadGrid =
      [loaded](double north, double east, double south, double west,
               geodata::GridProgress gridProgress) -> QCoro::Task<std::shared_ptr<const geodata::DemGrid>> {
    std::shared_ptr<const geodata::DemGrid> grid =
        co_await geodata::loadElevationGrid(north, east, south, west, std::move(gridProgress));
    *loaded = grid;
    co_return grid;
  };
  // A cancelled build leaves here by exception, so the remembered grid of an earlier build stays.
  const std::shared_ptr<PolarTerrainMesh> mesh =
      co_await buildPolarTerrainMesh({.flattenBelowGround = request.flattenBelowGround,
                                      .probedGround = request.groundElevation,
                                      .fallbackGround = request.fallbackElevation,
                                      .statedElevation = request.groundOverride,
                                      .eyeHeight = request.cameraHeight,
                                      .lighting = request.lighting,
                                      .latitude = request.point.latitude,
                                      .longitude = request.point.longitude},
                                     std::move(progress), cancel, loadGrid);
  // No elevation anywhere around the camera: nothing to build a scene from.
  if (!*loaded || !(*loaded)->elevationAt(request.point.latitude, request.point.longitude)) {
    co_return std::shared_ptr<ScenePreview>();
  }
  std::shared_ptr<ScenePreview> scene = scenePreviewOf(*mesh, request.lighting, mesh->elevationGrid);
  settleGround(*scene, request);
  if (!alive.expired()) {
    remembered_ = std::make_shared<RememberedGrid>(
        RememberedGrid{*loaded, request.point, std::chrono::steady_clock::now(), currentDemSourceName()});
  }
  co_return scene;
}

void StoredTerrainSceneSource::forget() {
  remembered_.reset();
  groundMemo_.clear();
}

// Built on first use and kept for the rest of the run, so its memory carries over from one load to
// the next.
static StoredTerrainSceneSource& storedTerrainSceneSource() {
  static StoredTerrainSceneSource stored;
  return stored;
}

TerrainSceneSource& terrainSceneSource() {
  return installedSource != nullptr ? *installedSource : storedTerrainSceneSource();
}

void forgetStoredTerrainMemory() { storedTerrainSceneSource().forget(); }

// The installed source is borrowed, not owned, so a test must keep it alive and install null
// before it goes.
void setTerrainSceneSourceForTesting(TerrainSceneSource* source) { installedSource = source; }

// Points that round alike share an answer, a step of about 0.11 m in latitude: 47.5 and 8.25 under
// a source named dem give dem:47.500000,8.250000.
std::string cameraGroundKey(const std::string& demSourceName, const common::GeoPoint& point) {
  char text[64];
  std::snprintf(text, sizeof text, "%.6f,%.6f", point.latitude, point.longitude);
  return demSourceName + ":" + text;
}

}  // namespace orvane::viewfinder
