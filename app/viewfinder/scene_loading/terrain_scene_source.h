#pragma once

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/geo/geo_point.h"
#include "platform/core/completer.h"
#include "viewfinder/scene/core/scene_lighting.h"
#include "viewfinder/scene/core/terrain_build_token.h"

namespace orvane::viewfinder {

struct ScenePreview;

// What a terrain build is asked to stand on.
struct TerrainBuildRequest {
  common::GeoPoint point;
  bool flattenBelowGround = false;
  // The ground under the camera: looked up, else the fallback.
  std::optional<double> groundElevation;
  std::optional<double> fallbackElevation;
  // The page's own ground and camera height (none in the aerial simulation).
  std::optional<double> groundOverride;
  std::optional<double> cameraHeight;
  // The light the terrain is shaded with.
  SceneLighting lighting;
};

// Where a detailed build stands.
struct TerrainBuildProgress {
  enum class Stage { elevationDownload, buildingMesh };
  Stage stage = Stage::elevationDownload;
  // The elevation tiles done and in all, once known.
  std::optional<int> done;
  std::optional<int> total;
};

// The terrain scenes a viewfinder load is built from. UI thread; the builds
// run on workers.
class TerrainSceneSource {
 public:
  virtual ~TerrainSceneSource() = default;
  // A quick scene from the elevation already in memory, or null.
  virtual QCoro::Task<std::shared_ptr<ScenePreview>> nearbyPreview(TerrainBuildRequest request) = 0;
  // The ground under the camera, or none; a failure gives none.
  virtual QCoro::Task<std::optional<double>> probeCameraGround(common::GeoPoint point) = 0;
  // The detailed scene, or null when there is nothing to build it from.
  // Throws TerrainBuildCancelled once `cancel` is cancelled.
  virtual QCoro::Task<std::shared_ptr<ScenePreview>> buildDetailedTerrain(
      TerrainBuildRequest request, std::function<void(TerrainBuildProgress)> progress,
      std::shared_ptr<TerrainBuildToken> cancel) = 0;
};

// The scenes from the elevation kept on this computer (a missing tile is not
// downloaded): the detailed build is the polar terrain mesh over the grid of
// ± 40 km around the camera, none when that grid has no height at the camera;
// the nearby preview is the coarse mesh over the last grid a detailed build
// loaded, when it was for the same elevation source at most 300 s ago within
// 100 m of the camera and has a height there; the ground probe asks the point
// elevation lookup for at most 8 s and remembers its answers per source and
// point.
class StoredTerrainSceneSource final : public TerrainSceneSource {
 public:
  // The elevation at one point, or none where no data has it.
  using PointElevationLookup = std::function<QCoro::Task<std::optional<double>>(common::GeoPoint point)>;

  explicit StoredTerrainSceneSource(PointElevationLookup lookup = {});
  ~StoredTerrainSceneSource() override;

  QCoro::Task<std::shared_ptr<ScenePreview>> nearbyPreview(TerrainBuildRequest request) override;
  QCoro::Task<std::optional<double>> probeCameraGround(common::GeoPoint point) override;
  QCoro::Task<std::shared_ptr<ScenePreview>> buildDetailedTerrain(TerrainBuildRequest request,
                                                                  std::function<void(TerrainBuildProgress)> progress,
                                                                  std::shared_ptr<TerrainBuildToken> cancel) override;

  // The elevation a detailed build used last, with its point, time and source.
  struct RememberedGrid;
  // Forgets that elevation and the remembered ground answers.
  void forget();

 private:
  // The probe of the key asked for last while it runs: others asking for
  // that key wait for its answer instead of starting a lookup of their own.
  struct PendingGroundProbe {
    std::string key;
    std::vector<platform::Completer<std::optional<double>>> waiters;
  };

  PointElevationLookup lookup_;
  std::shared_ptr<RememberedGrid> remembered_;
  std::map<std::string, double> groundMemo_;
  std::shared_ptr<PendingGroundProbe> pendingProbe_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// The source the pages build from; tests install their own.
TerrainSceneSource& terrainSceneSource();
// The stored-tile source's memory goes (tests: one test's tiles are not the next's).
void forgetStoredTerrainMemory();
void setTerrainSceneSourceForTesting(TerrainSceneSource* source);

// The key the ground probe remembers a point under: the source's name, ":",
// the latitude and the longitude with 6 decimals joined by ",".
std::string cameraGroundKey(const std::string& demSourceName, const common::GeoPoint& point);

}  // namespace orvane::viewfinder
