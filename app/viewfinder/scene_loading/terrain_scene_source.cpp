#include "viewfinder/scene_loading/terrain_scene_source.h"

#include <cmath>
#include <cstdio>
#include <exception>
#include <utility>

#include "common/geo/geodesy.h"
#include "geodata/elevation/elevation_sources.h"
#include "geodata/elevation/hgt_tile_loading.h"
#include "geodata/elevation/hgt_tile_source.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "viewfinder/painter/scene_preview_builder.h"
#include "viewfinder/scene/terrain_refresh_worker.h"

namespace orvane::viewfinder {
namespace {

constexpr auto kPreviewGridAge = std::chrono::seconds(300);
constexpr double kPreviewReachM = 100;
constexpr auto kGroundProbeLimit = std::chrono::milliseconds(8000);

TerrainSceneSource* installedSource = nullptr;

// What the detailed terrain's worker builds from; the tile is immutable and
// shared rather than copied.
struct DetailedTerrainInputs {
  common::GeoPoint point;
  std::shared_ptr<const geodata::HgtTile> tile;
  SceneLighting lighting;
};

std::shared_ptr<ScenePreview> buildDetailedScene(const DetailedTerrainInputs& inputs) {
  return std::make_shared<ScenePreview>(buildElevationScenePreview(inputs.point, inputs.tile, false, inputs.lighting));
}

std::string currentDemSourceName() {
  return std::string(geodata::terrainDemSourceName(geodata::currentTerrainDemSource()));
}

// The ground the scene stands on: the page's own, the looked-up one, the
// scene's elevation at its origin, the fallback.
void settleGround(ScenePreview& scene, const TerrainBuildRequest& request) {
  scene.lookedUpElevation = request.groundElevation;
  const std::optional<double> ground = request.groundOverride    ? request.groundOverride
                                       : request.groundElevation ? request.groundElevation
                                       : scene.groundKnown       ? scene.sampledGround
                                                                 : request.fallbackElevation;
  scene.groundKnown = ground.has_value();
  if (ground) scene.groundElevation = *ground;
}

}  // namespace

struct StoredTerrainSceneSource::RememberedGrid {
  std::shared_ptr<const geodata::HgtTile> tile;
  common::GeoPoint point;
  std::chrono::steady_clock::time_point builtAt;
  std::string demSource;
};

StoredTerrainSceneSource::StoredTerrainSceneSource() = default;
StoredTerrainSceneSource::~StoredTerrainSceneSource() = default;

QCoro::Task<std::shared_ptr<ScenePreview>> StoredTerrainSceneSource::nearbyPreview(TerrainBuildRequest request) {
  const std::shared_ptr<RememberedGrid> grid = remembered_;
  if (!grid || grid->demSource != currentDemSourceName() ||
      std::chrono::steady_clock::now() - grid->builtAt > kPreviewGridAge) {
    co_return std::shared_ptr<ScenePreview>();
  }
  const double reach = common::geodesicDistance(grid->point, request.point);
  if (!std::isfinite(reach) || reach > kPreviewReachM) co_return std::shared_ptr<ScenePreview>();
  // The tile must have a height at the camera.
  const geodata::HgtTile& tile = *grid->tile;
  if (request.point.latitude < tile.latitude || request.point.latitude > tile.latitude + 1 ||
      request.point.longitude < tile.longitude || request.point.longitude > tile.longitude + 1) {
    co_return std::shared_ptr<ScenePreview>();
  }
  std::shared_ptr<ScenePreview> scene = co_await platform::runInBackground([grid, request] {
    return std::make_shared<ScenePreview>(
        buildElevationScenePreview(request.point, grid->tile, false, request.lighting));
  });
  settleGround(*scene, request);
  co_return scene;
}

QCoro::Task<std::optional<double>> StoredTerrainSceneSource::probeCameraGround(common::GeoPoint point) {
  const std::string key = cameraGroundKey(currentDemSourceName(), point);
  if (const auto known = groundMemo_.find(key); known != groundMemo_.end()) co_return known->second;
  std::weak_ptr<int> alive = alive_;
  std::optional<double> metres;
  try {
    metres = co_await platform::withTimeout(geodata::lookupElevation(point), kGroundProbeLimit);
  } catch (const std::exception& error) {
    platform::logLine(std::string("[viewfinder] camera ground probe failed: ") + error.what());
    co_return std::nullopt;
  }
  if (metres && !alive.expired()) groundMemo_[key] = *metres;
  co_return metres;
}

QCoro::Task<std::shared_ptr<ScenePreview>> StoredTerrainSceneSource::buildDetailedTerrain(
    TerrainBuildRequest request, std::function<void(TerrainBuildProgress)> progress,
    std::shared_ptr<TerrainBuildToken> cancel) {
  std::weak_ptr<int> alive = alive_;
  if (progress) progress({.stage = TerrainBuildProgress::Stage::elevationDownload});
  const int latitude = static_cast<int>(std::floor(request.point.latitude));
  const int longitude = static_cast<int>(std::floor(request.point.longitude));
  const std::string name = geodata::formatHgtTileName(latitude, longitude);
  std::shared_ptr<const geodata::HgtTile> tile;
  if (const auto cached = geodata::cachedHgtTile(name); cached && *cached) {
    tile = *cached;
  } else if (co_await geodata::findHgtFile(name)) {
    tile = co_await geodata::loadHgtTile(latitude, longitude);
  }
  cancel->throwIfCancelled();
  if (!tile) co_return std::shared_ptr<ScenePreview>();
  if (progress) progress({.stage = TerrainBuildProgress::Stage::buildingMesh, .done = 1, .total = 1});
  const auto started = std::chrono::steady_clock::now();
  const DetailedTerrainInputs inputs{request.point, tile, request.lighting};
  std::shared_ptr<ScenePreview> scene;
  try {
    // Killed at once when the load is cancelled.
    scene = co_await spawnTerrainRefreshWorker<std::shared_ptr<ScenePreview>, DetailedTerrainInputs>(
        inputs, std::function<std::shared_ptr<ScenePreview>(const DetailedTerrainInputs&)>(buildDetailedScene), cancel);
  } catch (const TerrainWorkerError& error) {
    platform::logLine(std::string("[viewfinder] terrain worker failed, building on the interface loop: ") +
                      error.what());
  }
  if (!scene) scene = buildDetailedScene(inputs);
  platform::logLine(
      "[viewfinder] terrain mesh built in " +
      std::to_string(
          std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count()) +
      " ms");
  settleGround(*scene, request);
  if (!alive.expired()) {
    remembered_ = std::make_shared<RememberedGrid>(
        RememberedGrid{tile, request.point, std::chrono::steady_clock::now(), currentDemSourceName()});
  }
  co_return scene;
}

void StoredTerrainSceneSource::forget() {
  remembered_.reset();
  groundMemo_.clear();
}

static StoredTerrainSceneSource& storedTerrainSceneSource() {
  static StoredTerrainSceneSource stored;
  return stored;
}

TerrainSceneSource& terrainSceneSource() {
  return installedSource != nullptr ? *installedSource : storedTerrainSceneSource();
}

void forgetStoredTerrainMemory() { storedTerrainSceneSource().forget(); }

void setTerrainSceneSourceForTesting(TerrainSceneSource* source) { installedSource = source; }

std::string cameraGroundKey(const std::string& demSourceName, const common::GeoPoint& point) {
  char text[64];
  std::snprintf(text, sizeof text, "%.6f,%.6f", point.latitude, point.longitude);
  return demSourceName + ":" + text;
}

}  // namespace orvane::viewfinder
