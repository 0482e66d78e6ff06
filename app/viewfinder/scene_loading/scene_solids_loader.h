#pragma once

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "common/geo/geo_box.h"
#include "viewfinder/scene_loading/core/scene_solids_rules.h"
#include "viewfinder/scene_loading/model_preparation_run.h"
#include "viewfinder/scene_loading/scene_load_host.h"
#include "viewfinder/scene_loading/scene_marker_sources.h"
#include "viewfinder/scene_loading/viewfinder_load_progress.h"

namespace orvane::viewfinder {

class ClockTimer;
struct ScenePreview;

// The solids load of a terrain: the models of the markers around the camera
// (the backend's and the user's own, near and in the far sector of the
// view), the building areas and the OSM buildings, prepared one marker at a
// time and published while the walk goes on, then installed in one state
// change. Every wait is followed by a check of the load's ticket; a stale
// load ends silently. UI thread.
class SceneSolidsLoader {
 public:
  SceneSolidsLoader(SceneLoadHost& host, ViewfinderLoadProgress& progress,
                    SceneMarkerSources sources = defaultSceneMarkerSources());
  ~SceneSolidsLoader();
  SceneSolidsLoader(const SceneSolidsLoader&) = delete;
  SceneSolidsLoader& operator=(const SceneSolidsLoader&) = delete;

  // Loads the solids of `terrain` over `region` (the terrain in view) for the
  // page's scene generation. With `deferredApply` the scene is left alone and
  // the apply action goes to the receiver. A failure reaches the caller after
  // the status is settled. The "Drawing buildings…" status shows only for a
  // load that runs longer than 300 ms.
  QCoro::Task<> loadSceneSolids(std::int64_t sceneGeneration, SolidsTerrain terrain, common::GeoBox region,
                                bool reportReady = true, std::function<void(SolidsApplyAction)> deferredApply = {});

  SceneMarkerSources& sources() { return sources_; }

 private:
  QCoro::Task<> runSceneSolidsLoad(std::int64_t sceneGeneration, SolidsTerrain terrain, common::GeoBox region,
                                   bool reportReady, std::function<void(SolidsApplyAction)> deferredApply);
  QCoro::Task<> prepareModels(std::shared_ptr<ModelPreparationRun> run);
  QCoro::Task<> prepareMarkerModel(std::shared_ptr<ModelPreparationRun> run, common::OnlineModelMarker marker);
  QCoro::Task<bool> publishPreparedBatch(std::shared_ptr<ModelPreparationRun> run);
  bool publishPartial(ModelPreparationRun& run);
  QCoro::Task<> addBuildingsAndHandOver(std::shared_ptr<ModelPreparationRun> run,
                                        std::function<void(SolidsApplyAction)> deferredApply);
  void applySceneSolids(ModelPreparationRun& run);
  QCoro::Task<std::map<std::string, std::string>> bodiesFor(std::shared_ptr<ModelPreparationRun> run,
                                                            common::OnlineModelMarker marker);

  bool current(const ModelPreparationRun& run) const;
  bool pageShown() const;
  void setSceneActivity(const std::string& text, std::optional<double> progress = std::nullopt);
  void reportSceneIssue(const std::string& text);
  void clearSceneSolids();
  void endSolidsLoad();
  void evictSceneMarker(ModelSourceKind source, const std::string& markerId);
  SolidsCamera cameraOf(const SolidsTerrain& terrain) const;
  bool isModelMarkerVisible(const common::OnlineModelMarker& marker, const SolidsTerrain& terrain, double radius) const;

  SceneLoadHost& host_;
  ViewfinderLoadProgress& progress_;
  SceneMarkerSources sources_;
  std::unique_ptr<ClockTimer> statusTimer_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// The process's kept solids scene: a page opened again at the same camera
// point and settings shows its solids without loading them.
struct RetainedSolidsScene {
  std::string key;
  std::map<std::string, std::string> signatures;
  std::set<std::string> placedKeys;
  std::vector<std::shared_ptr<ModelInstance>> instances;
  std::vector<SceneMarkerPin> pins;
};
std::optional<RetainedSolidsScene>& retainedSolidsScene();

// The terrain of a scene for a solids load: its camera point, eye, ground
// and grid.
SolidsTerrain solidsTerrainOf(const ScenePreview& scene, double eyeAltitude);

// The model instances' label: a marker's name at the top of its model.
SceneMarkerPin modelNameLabel(const ModelInstance& instance, const common::OnlineModelMarker& marker,
                              ModelSourceKind source);

}  // namespace orvane::viewfinder
