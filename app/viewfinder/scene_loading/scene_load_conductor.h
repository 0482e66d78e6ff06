#pragma once

#include <qcoro/qcorotask.h>

#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/state/background_work_centre.h"
#include "platform/core/listener_handle.h"
#include "viewfinder/peaks/core/visible_peak.h"
#include "viewfinder/scene/core/terrain_build_token.h"
#include "viewfinder/scene_loading/core/camera_offset_rules.h"
#include "viewfinder/scene_loading/core/visible_terrain_region.h"
#include "viewfinder/scene_loading/ground_drapes.h"
#include "viewfinder/scene_loading/scene_aircraft.h"
#include "viewfinder/scene_loading/scene_load_host.h"
#include "viewfinder/scene_loading/scene_solids_loader.h"
#include "viewfinder/scene_loading/terrain_scene_source.h"
#include "viewfinder/scene_loading/track_vehicles_refresh.h"
#include "viewfinder/scene_loading/viewfinder_load_progress.h"

namespace orvane::viewfinder {

// A one-shot timer on the animation clock that knows whether it is armed.
class ClockTimer {
 public:
  void start(std::chrono::milliseconds delay, std::function<void()> action);
  void cancel();
  bool active() const { return *armed_; }

 private:
  platform::ListenerHandle handle_;
  std::shared_ptr<bool> armed_ = std::make_shared<bool>(false);
};

// Completes `span` later on the animation clock.
QCoro::Task<> clockDelay(std::chrono::milliseconds span);
// The message of a caught error, for the log.
std::string describeError(const std::exception_ptr& error);

// When the scene of a viewfinder page loads, restarts and retries, and which
// results still count. Every asynchronous step captures the load generation
// (and the content generation where it matters) and acts only while it holds
// and the page is open. The timers run on the animation clock. UI thread.
class SceneLoadConductor {
 public:
  SceneLoadConductor(SceneLoadHost& host, TerrainSceneSource& terrain,
                     common::BackgroundWorkCentre& centre = common::BackgroundWorkCentre::instance());
  ~SceneLoadConductor();
  SceneLoadConductor(const SceneLoadConductor&) = delete;
  SceneLoadConductor& operator=(const SceneLoadConductor&) = delete;

  // One reload after the next frame, dropped when the camera point, the mode
  // or the page's activity changed meanwhile; `full` goes through
  // resetAndLoad also in the aerial simulation.
  void scheduleReloadAfterFrame(bool full = false);
  // Keeps the scene on screen with the camera moved inside it, or clears it,
  // then starts a load.
  void resetAndLoad(bool keepBackground = false);
  // A new load generation: a kept scene from the last page, else the terrain
  // pass (after 180 ms while the camera is offset inside the scene).
  void startSceneLoad();
  // The content phase again after 450 ms, or `attempt` x 2 s.
  void scheduleContentReload(int attempt = 0);
  // Fills the committed scene of `load`: its content (its solids unless
  // `withSolids` is false, for a scene that came with them), then the
  // satellite atlas; reports the load's outcome and reruns an incomplete one
  // twice.
  QCoro::Task<> runContentPhase(std::int64_t load, int attempt = 0, bool withSolids = true);
  // Up to five retries in a row, 3 s apart, of a scene built without a known
  // ground under the camera.
  void scheduleIncompleteRetry(std::int64_t load);
  // The planning place follows the camera location after the current frame.
  void syncPlanningPlace();
  // The aerial simulation moves its load to the new camera point.
  void retargetLoad();
  // Stops loading (another background, the 3D tiles' overlay switched off).
  void suspendSceneLoading();
  // The camera pin's drag: loading waits while the camera moves inside the
  // scene on screen; when it ends, a reload after the next frame.
  void beginPinDrag();
  // Whether the eye moved: a pin beyond the scene's reach keeps the last point.
  bool movePinDrag(const common::GeoPoint& pin);
  void endPinDrag();
  // The page closes: timers and work stop; a complete scene is kept for the
  // next page.
  void closePage();

  // The eye inside a scene at the camera point now, or none.
  std::optional<CameraOffset> cameraOffsetInScene(const ScenePreview& scene) const;
  // Moves the pose inside the scene on screen when it shows the current
  // content and the camera is within reach.
  bool applyCameraOffset();
  double eyeAltitudeForScene(const ScenePreview& scene) const;

  // The air at the eye for the scene on screen (its place, the planning
  // hour); forgotten with the scene.
  void refreshAir();
  // The vehicles of the user's tracks in the scene on screen, brought up to
  // the planning time with its light; and the live aircraft in it.
  void refreshTrackVehicles(TrackVehiclesRefreshSources sources);
  // The user's visible tracks laid on the terrain on screen, replacing the
  // page's track drapes unless another terrain came meanwhile.
  void refreshTrackDrapes(DrapeTrackSource tracks = trackIndexDrapeSource());
  void refreshSceneAircraft(SceneAircraftRefreshSources sources);

  // A terrain pass of the current load is running.
  bool loading() const { return running_ == loadGeneration(); }
  ViewfinderLoadProgress& progress() { return progress_; }
  SceneSolidsLoader& solids() { return solids_; }
  bool contentReloadPending() const { return contentReloadTimer_.active(); }
  bool loadStartPending() const { return loadStartTimer_.active(); }

 private:
  std::int64_t loadGeneration() const;
  bool current(std::int64_t load) const;
  void cancelLoadActivities(SceneLoadText message);
  void resetSceneState();
  bool tryReuseRetainedScene();
  void markSceneShown();
  static void forgetAirState(ViewfinderPageState& state);
  QCoro::Task<> runLoad(std::int64_t load);
  QCoro::Task<> runTerrainPass(std::int64_t load);
  QCoro::Task<std::shared_ptr<ScenePreview>> buildWithin90s(TerrainBuildRequest request, std::int64_t load);
  // The scene goes on screen with the eye at its origin.
  static void putOnScreen(ViewfinderPageState& state, std::shared_ptr<ScenePreview> scene,
                          std::optional<common::GeoPoint> origin);
  void commitScene(std::shared_ptr<ScenePreview> scene, bool previewShown, double previewEye, double previewGround);
  // The detailed terrain built for a camera moved inside the scene: its solids
  // load deferred, then terrain and solids replace the old pair in one state
  // change; a newer swap, load or solids load makes it give up.
  QCoro::Task<> swapInRefinedTerrain(std::int64_t load, std::shared_ptr<ScenePreview> scene);
  QCoro::Task<> runContentThenSettle(std::int64_t load);
  // The load and the content run still hold and loading goes on.
  bool contentCurrent(std::int64_t load, std::int64_t content) const;
  // Completes after the page's next frame.
  QCoro::Task<> nextFrame();
  QCoro::Task<bool> runImageryStep(std::int64_t load, std::int64_t content, common::GeoPoint point,
                                   VisibleTerrainRegion region);
  QCoro::Task<bool> buildSatelliteAtlas(std::int64_t load, std::int64_t content, common::GeoPoint point,
                                        VisibleTerrainRegion region);
  // The models, buildings and pins of the scene's terrain over `region`.
  void startSolidsLoad(std::int64_t load, const VisibleTerrainRegion& region);
  // The labels of the peaks the camera sees replace the scene's.
  QCoro::Task<> runPeaksStep(std::int64_t load, std::int64_t content);
  // One state change: the scene's labels become the first 80 named ones of
  // `ordered` that pass `filter` (none: all), while the content run holds.
  void publishPeakLabels(std::int64_t load, std::int64_t content, const std::vector<VisiblePeak>& ordered,
                         const std::function<bool(const VisiblePeak&)>& filter);
  // The user's skip of the imagery: loading halts, the activities end.
  void skipImagery();
  void terrainPassFailed(std::int64_t load, const std::exception_ptr& error);

  SceneLoadHost& host_;
  TerrainSceneSource& terrain_;
  ViewfinderLoadProgress progress_;
  SceneSolidsLoader solids_;
  ClockTimer loadStartTimer_;
  ClockTimer contentReloadTimer_;
  // OSM tiles fetched in the background: the shown scene's buildings again.
  platform::ListenerHandle osmTiles_;
  // The generation whose terrain pass runs (none: -1).
  std::int64_t running_ = -1;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace orvane::viewfinder
