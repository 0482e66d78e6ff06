#pragma once

#include <qcoro/qcorotask.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "viewfinder/scene/core/scene_lighting.h"
#include "viewfinder/scene/relight_worker.h"

namespace orvane::viewfinder {

struct ModelInstance;
struct ScenePreview;
struct ViewfinderPageState;

// What the relight of a viewfinder page's scene reads of the page and asks
// of it. UI thread only.
class SceneRelightHost {
 public:
  virtual ~SceneRelightHost() = default;

  // The page's state: its scene, its terrain patches, the lighting setting,
  // the camera-pin drag preview and the time playback.
  virtual ViewfinderPageState& relightState() = 0;
  // The page is open and shown.
  virtual bool sceneShown() const = 0;
  // The scene's light now: the planning time's when `dynamicLighting`, else
  // the neutral light (currentSceneLighting).
  virtual SceneLighting sceneLighting(bool dynamicLighting) const = 0;
  // Relights the page's track-vehicle and live-aircraft instances, in that
  // order, on the interface loop.
  virtual void relightMovingInstances(const SceneLighting& lighting) = 0;
  // The scene's colours changed: the page draws it again.
  virtual void sceneRelit() = 0;
  // Runs `callback` after the next frame the page draws.
  virtual void afterNextFrame(std::function<void()> callback) = 0;
  // Runs `callback` once `delay` has passed.
  virtual void afterDelay(std::chrono::milliseconds delay, std::function<void()> callback) = 0;
  virtual std::chrono::steady_clock::time_point now() const = 0;
};

// The terrain normals a relight shades, in its fixed order: the scene's base
// mesh, each sector patch, each band patch of the scene, then each terrain
// patch of the page; a mesh without one normal triple per colour is left out
// (here and in sceneColourTargets alike).
std::vector<std::vector<float>> sceneNormalLists(const ViewfinderPageState& page);

// The models a relight shades: the scene's placed model instances in their
// order, followed by the second part of each that has one.
std::vector<const ModelInstance*> sceneRelightModels(const ScenePreview& scene);

// What the light of each model depends on, copied (ModelRelightData).
std::vector<ModelRelightData> modelRelightData(const std::vector<const ModelInstance*>& models);

// Relights the page's scene when the light changes: terrain and placed
// models in the page's "viewfinder-relight" worker, vehicles and aircraft on
// the interface loop; the colours are written only into the scene they were
// computed for, and calls during a pass become one more pass. After a failure
// of the worker every relight runs on the interface loop for the rest of the
// page's life. Shared pieces of the scene (sector patches, model instances,
// which painters may draw off the loop) are replaced by relit copies; the
// page's own arrays are written in place. UI thread only.
class SceneRelight {
 public:
  explicit SceneRelight(SceneRelightHost& host, RelightWorkerStarter starter = startRelightWorkerThread);
  ~SceneRelight();
  SceneRelight(const SceneRelight&) = delete;
  SceneRelight& operator=(const SceneRelight&) = delete;

  // No colours applied yet, a scene other than the one last relit, or a
  // light not nearly equal to the one applied.
  bool relightNeeded() const;
  // A background relight after the next frame: nothing during the pin drag
  // preview, on a page not shown, without a scene or with one already
  // scheduled; outside playback at most one per 250 ms, a call within them
  // scheduling one when they end (so the last light of a drag is not lost).
  void scheduleSceneRelight();
  // One pass and the reruns asked for during it; completes when it is over.
  // Throws only when the interface-loop fallback fails.
  QCoro::Task<> relightSceneInBackground();
  // Relights the whole scene on the interface loop.
  void relightSceneOnInterface();
  // The page closes: the worker goes, and nothing runs any more.
  void dispose();

  bool running() const { return running_; }
  bool workerFailed() const { return workerFailed_; }
  const std::optional<SceneLighting>& appliedLighting() const { return appliedLighting_; }
  RelightWorker& worker() { return worker_; }
  // Passes that ran through the worker (applied or dropped), for tests.
  int workerPasses() const { return workerPasses_; }

 private:
  void applyResult(const RelightResult& result, ViewfinderPageState& page);
  void recordApplied(const SceneLighting& lighting, const std::shared_ptr<ScenePreview>& scene);

  SceneRelightHost& host_;
  RelightWorker worker_;
  bool running_ = false;
  bool rerun_ = false;
  bool workerFailed_ = false;
  bool scheduled_ = false;
  bool retryArmed_ = false;
  bool disposed_ = false;
  int workerPasses_ = 0;
  std::optional<std::chrono::steady_clock::time_point> lastScheduled_;
  std::optional<SceneLighting> appliedLighting_;
  std::weak_ptr<ScenePreview> appliedLightingTerrain_;
  // Expires with the object: callbacks and passes that resume after it leave it alone.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace orvane::viewfinder
