/*
 * Decides when the viewfinder loads a scene, when it can keep the one on screen and when work in
 * flight has lost its meaning. Requests to reload, retarget or end a pin drag lead to
 * startSceneLoad, which takes back a retained scene or runs a terrain pass under a new load
 * number. The page state carries a generation counter per kind of work; raising one makes older
 * callbacks and answers drop out. Deferred work also tests a weak copy of `alive_` before it uses
 * the conductor. State is read and written on the UI loop, and changes the page must show go
 * through changeLoadState.
 */
#include "viewfinder/scene_loading/scene_load_conductor.h"

#include <cmath>
#include <cstdio>
#include <exception>
#include <utility>

#include "common/context/planning_context.h"
#include "common/geo/geodesy.h"
#include "platform/core/async.h"
#include "platform/core/completer.h"
#include "platform/core/log.h"
#include "platform/ui/animation_clock.h"
#include "viewfinder/models/osm_building_tile_fetch.h"
#include "viewfinder/page/viewfinder_page_state.h"
#include "viewfinder/painter/scene_preview_builder.h"
#include "viewfinder/scene/planning_time_lighting.h"
#include "viewfinder/scene_loading/retained_scene.h"
#include "viewfinder/scene_loading/scene_air_state.h"
#include "viewfinder/scene_loading/scene_load_ticket.h"
#include "viewfinder/scene_loading/terrain_view_measures.h"

namespace orvane::viewfinder {
namespace {

using std::chrono::milliseconds;

// Wait before loading when the camera has only moved within the scene on screen. Each new start
// cancels the timer, so a run of quick moves ends in one load.
constexpr milliseconds kOffsetLoadDelay{180};
constexpr milliseconds kContentReloadDelay{450};
// Multiplied by the attempt: the first retry waits 2 s, the third 6 s.
constexpr milliseconds kContentRetryStep{2000};
constexpr milliseconds kIncompleteRetryDelay{3000};
// Bounds the ground probes of scheduleIncompleteRetry; a load that starts in full sets the count
// back to 0.
constexpr int kMaxIncompleteRetries = 5;
// A camera point this close to the one a reload was asked for is the same.
constexpr double kSamePointDegrees = 2e-6;
// The planning place follows the camera beyond this.
constexpr double kSamePlaceDegrees = 1e-6;

// An absent place equals nothing. The bound is inclusive and applies to each axis alone; 1e-6
// degrees of latitude is about 0.11 m.
bool samePlace(const std::optional<common::GeoPoint>& a, const common::GeoPoint& b) {
  return a && std::abs(a->latitude - b.latitude) <= kSamePlaceDegrees &&
         std::abs(a->longitude - b.longitude) <= kSamePlaceDegrees;
}

std::string fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

SceneGround groundOf(const ScenePreview& scene) {
  return {.vertexCount = scene.inputs.baseMesh.vertexCount,
          .groundElevation = scene.groundElevation,
          .eyeAltitude = scene.eyeAltitude,
          .sampledGround = scene.sampledGround,
          .groundKnown = scene.groundKnown};
}

// Used on both sides of retention: closePage stores this framing and tryReuseRetainedScene
// compares it with the pose the page has by then.
RetainedFraming framingOf(const ViewfinderCameraPose& pose) {
  return {.yaw = pose.yaw,
          .pitch = pose.pitch,
          .fieldOfView = pose.fieldOfView,
          .projection = static_cast<int>(pose.projection),
          .zoom = pose.fieldOfViewScale};
}

}  // namespace

// Suspends the caller until the animation clock runs the callback. The handle stays in the
// coroutine frame for the whole wait. Callers must test for themselves whether their page still
// exists afterwards.
QCoro::Task<> clockDelay(milliseconds span) {
  platform::Completer<void> done;
  platform::ListenerHandle timer = platform::ui::AnimationClock::current().callAfter(span, [done] {
    if (!done.isCompleted()) done.complete();
  });
  co_await done;
}

// Rethrows the exception to reach its text, so `error` must not be null. Anything not derived from
// std::exception yields the fixed text.
std::string describeError(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
  }
  return "unknown error";
}

// Replaces whatever was pending: only the latest start can run its action.
void ClockTimer::start(milliseconds delay, std::function<void()> action) {
  cancel();
  // A fresh flag per start: a callback of an earlier start never disarms a later one.
  armed_ = std::make_shared<bool>(true);
  // The flag falls before the action runs, so an action that starts the timer again leaves it
  // armed.
  handle_ = platform::ui::AnimationClock::current().callAfter(delay, [armed = armed_, action = std::move(action)] {
    *armed = false;
    action();
  });
}

void ClockTimer::cancel() {
  *armed_ = false;
  handle_.remove();
}

// Puts a loaded scene in place with the eye at its origin: any offset of the camera within the
// former scene is dropped and the eye height comes from the new one. `scene` must not be null.
void SceneLoadConductor::putOnScreen(ViewfinderPageState& state, std::shared_ptr<ScenePreview> scene,
                                     std::optional<common::GeoPoint> origin) {
  scene->inputs.cameraPose.x = 0;
  scene->inputs.cameraPose.y = 0;
  scene->inputs.cameraPose.z = scene->eyeAltitude;
  state.scene = std::move(scene);
  state.sceneSource = ScenePreviewSource::elevation;
  state.sceneLocation = origin;
  state.pose.eyeOffsetX = 0;
  state.pose.eyeOffsetY = 0;
  // Read through the state, since `scene` has been moved from.
  state.pose.eyeHeight = state.scene->eyeAltitude;
}

SceneLoadConductor::SceneLoadConductor(SceneLoadHost& host, TerrainSceneSource& terrain,
                                       common::BackgroundWorkCentre& centre)
    : host_(host), terrain_(terrain), progress_(host, centre), solids_(host, progress_) {
  // New building tiles only place the solids again under the load number in force; the terrain is
  // not loaded anew. Nothing happens while the 3D tiles are kept, buildings are off or no part of
  // the terrain is visible.
  osmTiles_ = osmTileRevision().addListener([this] {
    const ViewfinderPageState& state = host_.loadState();
    if (!state.mounted || !state.showOsmBuildings || host_.keepsThreeDTiles() || !state.scene) return;
    if (const std::optional<VisibleTerrainRegion> region = visibleTerrainRegion(state, state.scene->inputs.baseMesh)) {
      startSolidsLoad(state.loadGeneration, *region);
    }
  });
}

// Stops the terrain build still running for this page. Callbacks left behind find `alive_`
// expired.
SceneLoadConductor::~SceneLoadConductor() {
  if (const std::shared_ptr<TerrainBuildToken>& token = host_.loadState().loadCancelToken)
    cancelTerrainMeshBuild(*token);
}

std::int64_t SceneLoadConductor::loadGeneration() const { return host_.loadState().loadGeneration; }

// The test to repeat after every suspension: a load whose number has been overtaken must not touch
// the page.
bool SceneLoadConductor::current(std::int64_t load) const {
  const ViewfinderPageState& state = host_.loadState();
  return state.mounted && state.loadGeneration == load;
}

void SceneLoadConductor::cancelLoadActivities(SceneLoadText message) { progress_.cancelAll(host_.loadText(message)); }

// Gathers the reload requests of one frame into a single reload. A full request is sticky: full
// followed by a plain one still reloads in full.
void SceneLoadConductor::scheduleReloadAfterFrame(bool full) {
  ViewfinderPageState& state = host_.loadState();
  state.reloadPending = true;
  state.reloadPendingFull = state.reloadPendingFull || full;
  // Three requests in a frame may take numbers 5, 6 and 7; only the callback holding 7 finds its
  // number unchanged and goes on.
  const std::int64_t generation = ++state.reloadGeneration;
  const std::optional<common::GeoPoint> asked = host_.cameraLocation();
  const ViewfinderSceneMode mode = state.params.sceneMode;
  std::weak_ptr<int> alive = alive_;
  host_.afterNextFrame([this, alive, generation, asked, mode] {
    if (alive.expired()) return;
    ViewfinderPageState& now = host_.loadState();
    if (!now.mounted || now.reloadGeneration != generation || now.params.sceneMode != mode || !now.pageActive()) {
      return;
    }
    // A camera that has moved since the request drops this reload. One that has lost its point
    // goes on, so that the page can be marked unavailable.
    if (const std::optional<common::GeoPoint> point = host_.cameraLocation()) {
      if (!asked || std::abs(point->latitude - asked->latitude) > kSamePointDegrees ||
          std::abs(point->longitude - asked->longitude) > kSamePointDegrees) {
        return;
      }
    }
    const bool wasFull = now.reloadPendingFull;
    now.reloadPending = false;
    now.reloadPendingFull = false;
    // On the ground, or when full, the scene is judged afresh and perhaps reset. In aerial mode
    // the scene stays up while the new load runs, and a flight that has moved starts none here.
    if (!now.aerialMode || wasFull) {
      resetAndLoad(host_.takeStreetViewWalk());
    } else if (!now.aerialFlightMoved) {
      retargetLoad();
    }
  });
}

// If the camera still fits the scene on screen, the eye just shifts and the new load runs behind
// it; otherwise the scene is cleared first. `keepBackground` leaves the view settings as they are.
// Does nothing during a pin drag, whose end calls it again.
void SceneLoadConductor::resetAndLoad(bool keepBackground) {
  if (host_.loadState().pinDragActive) return;
  const bool keepTiles = host_.keepsThreeDTiles();
  if (applyCameraOffset()) {
    if (!keepBackground) host_.applyViewSettings(!keepTiles);
    syncPlanningPlace();
    host_.changeLoadState([](ViewfinderPageState& state) { state.sceneUnavailable = false; });
  } else {
    // Clears before the camera point is tested, so that a page without a point does not go on
    // showing the former place.
    resetSceneState();
    if (!keepBackground) host_.applyViewSettings(!keepTiles);
    if (!host_.cameraLocation()) {
      host_.changeLoadState([](ViewfinderPageState& state) { state.sceneUnavailable = true; });
      return;
    }
    syncPlanningPlace();
    host_.changeLoadState([](ViewfinderPageState& state) { state.sceneUnavailable = false; });
  }
  startSceneLoad();
}

// Takes the scene and all that was placed in it off the page. Raising the counters matters as much
// as the clearing: without it an answer still under way could put solids, models or imagery of the
// old scene into the next one. The fields are written directly; resetAndLoad makes the state
// change that follows.
void SceneLoadConductor::resetSceneState() {
  ViewfinderPageState& state = host_.loadState();
  state.cameraOffsetApplied = false;
  cancelLoadActivities(SceneLoadText::reloading);
  ++state.loadGeneration;
  ++state.imageryGeneration;
  state.scene.reset();
  state.shownSceneKey.reset();
  state.terrainPatches.clear();
  // The solids stand in the old scene's frame: a new load places them again.
  ++state.solids.solidsGeneration;
  state.solids.instances.clear();
  state.solids.pins.clear();
  state.solids.placedMarkerKeys.clear();
  state.solids.osmPresent = false;
  ++state.solids.revision;
  // The air belongs to the old origin, so a forecast still being fetched for it must not count.
  forgetAirState(state);
  ++state.modelGeneration;
  state.loadingHalted = false;
}

// Starts a load, or ends at once if a retained scene can stand unchanged. Returns without touching
// anything during a pin drag, without a camera point or when a background other than the synthetic
// one does not allow it.
void SceneLoadConductor::startSceneLoad() {
  ViewfinderPageState& state = host_.loadState();
  if (state.pinDragActive || !host_.cameraLocation()) return;
  if (state.background != ViewfinderBackground::synthetic && !host_.backgroundAllowsLoad()) return;
  loadStartTimer_.cancel();
  // The old build is cancelled through its own token; the new token must be a fresh object or the
  // new build would be cancelled with it.
  if (state.loadCancelToken) cancelTerrainMeshBuild(*state.loadCancelToken);
  state.loadCancelToken = std::make_shared<TerrainBuildToken>();
  contentReloadTimer_.cancel();
  ++state.contentGeneration;
  ++state.modelGeneration;
  ++state.imageryGeneration;
  state.sceneComplete = false;
  state.sceneShownOnce = false;

  bool reused = false;
  // A retained scene is looked for only when none is on screen. Taking it may set the camera
  // offset again, which is why the flag is cleared before.
  if (!state.scene) {
    state.cameraOffsetApplied = false;
    reused = tryReuseRetainedScene();
  }
  if (reused) {
    const ViewfinderPageState& now = host_.loadState();
    // Same framing, complete and with the eye where the scene has it: there is nothing to load,
    // and the whole terrain pass is skipped.
    if (retainedSceneShownUnchanged(now.retainedFramingExact, now.sceneComplete, now.pose.eyeOffsetX,
                                    now.pose.eyeOffsetY, now.pose.eyeHeight, now.scene->eyeAltitude)) {
      host_.changeLoadState([](ViewfinderPageState& s) {
        s.cameraOffsetApplied = false;
        s.sceneUnavailable = false;
        s.sceneComplete = true;
      });
      // Works only because `sceneShownOnce` was cleared above; with the flag still set it would
      // return early and not refresh the air.
      markSceneShown();
      cancelLoadActivities(SceneLoadText::closed);
      return;
    }
    // Reuse marked the scene complete, but a load follows now, and closePage must not retain it as
    // finished before that load is done.
    state.sceneComplete = false;
    platform::logLine("[viewfinder] retained scene restored but not exact: framing=" +
                      std::string(now.retainedFramingExact ? "true" : "false") +
                      " offset=" + fixed(now.pose.eyeOffsetX, 2) + "," + fixed(now.pose.eyeOffsetY, 2) +
                      " m eye=" + fixed(now.scene->eyeAltitude, 3) + "->" + fixed(now.pose.eyeHeight, 3) + " m");
  }

  cancelLoadActivities(SceneLoadText::reloading);
  state.terrainSteps = 1;
  state.terrainStepIndex = 0;
  state.incompleteRetries = 0;
  state.loadingHalted = false;
  state.completeAtlasKey.clear();
  // Taken after the old activities are cancelled; from here on every earlier load fails current().
  const std::int64_t load = ++state.loadGeneration;
  progress_.startViewfinderActivity(load, host_.loadText(SceneLoadText::preparing));
  std::weak_ptr<int> alive = alive_;
  if (state.cameraOffsetApplied) {
    loadStartTimer_.start(kOffsetLoadDelay, [this, alive, load] {
      if (!alive.expired() && current(load)) platform::runDetached(runLoad(load));
    });
  } else if (current(load)) {
    platform::runDetached(runLoad(load));
  }
}

// The outer frame of a load, run detached with nobody to catch its errors. A cancelled build ends
// quietly, and other failures are kept until `alive` has been tested, since reporting them needs
// the conductor.
QCoro::Task<> SceneLoadConductor::runLoad(std::int64_t load) {
  std::weak_ptr<int> alive = alive_;
  std::exception_ptr failure;
  try {
    co_await runTerrainPass(load);
  } catch (const TerrainBuildCancelled&) {
  } catch (...) {
    failure = std::current_exception();
  }
  if (alive.expired()) co_return;
  // Cleared only if it still names this load, as a later one may have entered its own number.
  if (running_ == load) running_ = -1;
  if (failure) terrainPassFailed(load, failure);
}

void SceneLoadConductor::terrainPassFailed(std::int64_t load, const std::exception_ptr& error) {
  const std::string what = describeError(error);
  platform::logLine("[viewfinder] load failed before handler: " + what);
  // An overtaken load is logged but does not disturb the page.
  if (!current(load)) return;
  progress_.failLoadActivity(what);
  // A scene already on screen stays usable after a failed load; only an empty page becomes
  // unavailable.
  host_.changeLoadState([](ViewfinderPageState& state) { state.sceneUnavailable = state.scene == nullptr; });
}

// Runs the content phase again over the terrain already loaded. Attempt 0 waits 450 ms, attempt 2
// waits 4 s. A new call replaces the pending one.
void SceneLoadConductor::scheduleContentReload(int attempt) {
  ViewfinderPageState& state = host_.loadState();
  state.loadingHalted = false;
  state.sceneComplete = false;
  contentReloadTimer_.cancel();
  std::weak_ptr<int> alive = alive_;
  const milliseconds delay = attempt <= 0 ? kContentReloadDelay : kContentRetryStep * attempt;
  contentReloadTimer_.start(delay, [this, alive, attempt] {
    if (alive.expired() || !host_.loadState().mounted) return;
    // The load number is read when the timer fires, so the phase belongs to the load in force
    // then.
    platform::runDetached(runContentPhase(host_.loadState().loadGeneration, attempt));
  });
}

// Waits, then probes the ground at the camera before paying for a whole new load. A probe without
// an answer schedules the next round, up to the limit; one with ground starts the scene load
// again.
void SceneLoadConductor::scheduleIncompleteRetry(std::int64_t load) {
  ViewfinderPageState& state = host_.loadState();
  if (state.incompleteRetries >= kMaxIncompleteRetries) return;
  ++state.incompleteRetries;
  std::weak_ptr<int> alive = alive_;
  // The lambda takes its values as parameters, not captures: the closure is gone after this
  // statement, while parameters live on in the coroutine frame.
  platform::runDetached([](SceneLoadConductor* self, std::weak_ptr<int> alive, std::int64_t load) -> QCoro::Task<> {
    co_await clockDelay(kIncompleteRetryDelay);
    if (alive.expired() || !self->current(load)) co_return;
    const std::optional<common::GeoPoint> point = self->host_.cameraLocation();
    if (!point) co_return;
    const std::optional<double> ground = co_await self->terrain_.probeCameraGround(*point);
    // The probe suspends as well, so both tests are needed a second time.
    if (alive.expired() || !self->current(load)) co_return;
    if (!ground) {
      self->scheduleIncompleteRetry(load);
    } else {
      self->startSceneLoad();
    }
  }(this, alive, load));
}

// Halts loading but leaves the scene on screen. The load number rises last, so that work resuming
// later is no longer current; `loadingHalted` stays set until a load or content reload clears it.
void SceneLoadConductor::suspendSceneLoading() {
  ViewfinderPageState& state = host_.loadState();
  contentReloadTimer_.cancel();
  loadStartTimer_.cancel();
  if (state.loadCancelToken) cancelTerrainMeshBuild(*state.loadCancelToken);
  state.loadingHalted = true;
  ++state.imageryGeneration;
  cancelLoadActivities(SceneLoadText::reloading);
  ++state.loadGeneration;
}

// Freezes the scene for dragging the pin through it. It needs a full scene over the synthetic
// background, outside aerial mode, whose key matches the current content; otherwise the call has
// no effect and movePinDrag returns false.
void SceneLoadConductor::beginPinDrag() {
  ViewfinderPageState& state = host_.loadState();
  if (state.pinDragActive || state.aerialMode || state.background != ViewfinderBackground::synthetic ||
      state.params.sceneMode != ViewfinderSceneMode::full || !state.scene ||
      state.shownSceneKey != host_.contentKey()) {
    return;
  }
  state.pinDragActive = true;
  loadStartTimer_.cancel();
  if (state.loadCancelToken) cancelTerrainMeshBuild(*state.loadCancelToken);
  contentReloadTimer_.cancel();
  cancelLoadActivities(SceneLoadText::reloading);
  // With all four counters raised, no result of the stopped work can change the scene under the
  // drag.
  ++state.loadGeneration;
  ++state.contentGeneration;
  ++state.modelGeneration;
  ++state.imageryGeneration;
}

// Moves the eye within the frozen scene, without loading. Returns false when no drag runs or the
// pin lies out of reach, and the pose then stays as it was.
bool SceneLoadConductor::movePinDrag(const common::GeoPoint& pin) {
  ViewfinderPageState& state = host_.loadState();
  if (!state.pinDragActive || !state.scene) return false;
  const std::optional<common::GeoPoint> before = state.dragCameraPoint;
  // Stored on trial before the offset is worked out, and put back below if the scene does not
  // reach that far.
  state.dragCameraPoint = pin;
  const std::optional<CameraOffset> offset = cameraOffsetInScene(*state.scene);
  if (!offset) {
    // Out of the scene's reach: the last point that fitted stays in force.
    state.dragCameraPoint = before;
    return false;
  }
  host_.changeLoadState([&](ViewfinderPageState& s) {
    s.pose.eyeOffsetX = offset->east;
    s.pose.eyeOffsetY = offset->north;
    s.pose.eyeHeight = offset->eyeAltitude;
    s.cameraOffsetApplied = true;
  });
  return true;
}

// The flag must fall before the callback runs, because resetAndLoad and startSceneLoad refuse to
// work while it is set. The reload keeps the background as it is.
void SceneLoadConductor::endPinDrag() {
  ViewfinderPageState& state = host_.loadState();
  if (!state.pinDragActive) return;
  state.pinDragActive = false;
  state.dragCameraPoint.reset();
  std::weak_ptr<int> alive = alive_;
  // A drag that starts again before the frame keeps the scene as it is.
  host_.afterNextFrame([this, alive] {
    if (!alive.expired() && host_.loadState().mounted && !host_.loadState().pinDragActive) resetAndLoad(true);
  });
}

// Stops the timers and the build, then hands the scene to the retained store if it can serve a
// reopened page: complete, matching the current content key and with the camera within its reach.
void SceneLoadConductor::closePage() {
  ViewfinderPageState& state = host_.loadState();
  loadStartTimer_.cancel();
  contentReloadTimer_.cancel();
  if (state.loadCancelToken) cancelTerrainMeshBuild(*state.loadCancelToken);
  if (state.scene && state.shownSceneKey == host_.contentKey() && state.sceneComplete &&
      cameraOffsetInScene(*state.scene)) {
    retainScene(RetainedScene{.contentKey = *state.shownSceneKey,
                              .retainedAt = retainedSceneClock()(),
                              .scene = state.scene,
                              .terrainPatches = std::move(state.terrainPatches),
                              .framing = framingOf(state.pose)});
    // The patches were moved into the retained entry, so the page gives up its own hold on the
    // scene too.
    state.scene.reset();
    state.terrainPatches.clear();
  }
  cancelLoadActivities(SceneLoadText::closed);
  state.loadingHalted = true;
  ++state.contentGeneration;
  ++state.imageryGeneration;
}

// Gathers what the page and the host know of the camera and leaves the decision to the free
// function. An empty result means that the scene cannot serve the camera where it now stands.
std::optional<CameraOffset> SceneLoadConductor::cameraOffsetInScene(const ScenePreview& scene) const {
  const ViewfinderPageState& state = host_.loadState();
  const std::optional<common::GeoPoint> point = host_.cameraLocation();
  const CameraGroundSettings ground = host_.groundSettings();
  CameraOffsetInputs in{.cameraPointExists = point.has_value(),
                        .aerial = state.aerialMode,
                        .skyOnly = state.skyOnly(),
                        .syntheticBackground = state.background == ViewfinderBackground::synthetic,
                        .scene = groundOf(scene),
                        .explicitGround = ground.groundElevation,
                        .cameraHeight = ground.cameraHeight,
                        .flattenBelowGround = ground.flattenBelowGround};
  if (point) {
    const TerrainMesh& mesh = scene.inputs.baseMesh;
    // A mesh without a sampler leaves the height unset.
    if (mesh.heightSampler) in.samplerHeight = mesh.heightSampler(point->latitude, point->longitude);
    const common::VincentyResult between = common::vincentyInverse({mesh.originLatitude, mesh.originLongitude}, *point);
    // A distance that is not finite stays unset and is not passed on as a number.
    if (std::isfinite(between.distanceMetres)) in.distance = between.distanceMetres;
    in.bearingDegrees = between.bearingDegrees;
  }
  // The namespace is needed: the plain name would find this method.
  return viewfinder::cameraOffsetInScene(in);
}

// Shifts the eye to the camera's place in the scene on screen. On false the pose is untouched,
// which resetAndLoad takes as the sign to clear the scene.
bool SceneLoadConductor::applyCameraOffset() {
  const ViewfinderPageState& state = host_.loadState();
  if (!state.scene || state.shownSceneKey != host_.contentKey()) return false;
  const std::optional<CameraOffset> offset = cameraOffsetInScene(*state.scene);
  if (!offset) return false;
  host_.changeLoadState([&](ViewfinderPageState& s) {
    s.pose.eyeOffsetX = offset->east;
    s.pose.eyeOffsetY = offset->north;
    s.pose.eyeHeight = offset->eyeAltitude;
    s.cameraOffsetApplied = true;
  });
  return true;
}

// Uses the ground settings and the aerial altitude but not the camera point, so it gives the eye
// altitude for the scene as such, not for an offset within it.
double SceneLoadConductor::eyeAltitudeForScene(const ScenePreview& scene) const {
  const CameraGroundSettings ground = host_.groundSettings();
  return viewfinder::eyeAltitudeForScene({.aerial = host_.loadState().aerialMode,
                                          .scene = groundOf(scene),
                                          .explicitGround = ground.groundElevation,
                                          .cameraHeight = ground.cameraHeight,
                                          .flattenBelowGround = ground.flattenBelowGround,
                                          .aerialAltitude = host_.aerialAltitude()});
}

// Tries to put the retained scene back on the page. The entry is taken out and not put back: one
// that is refused for its key, age or reach is dropped when this returns.
bool SceneLoadConductor::tryReuseRetainedScene() {
  std::optional<RetainedScene> entry = takeRetainedScene();
  if (!entry) return false;
  const std::string key = host_.contentKey();
  const double age = std::chrono::duration<double>(retainedSceneClock()() - entry->retainedAt).count();
  const bool keysEqual = entry->contentKey == key;
  // The offset matters only once the key and the age allow the entry.
  const bool offset = keysEqual && age <= 300 && cameraOffsetInScene(*entry->scene).has_value();
  const RetainedReuse verdict = retainedReuseVerdict(keysEqual, age, offset);
  if (verdict != RetainedReuse::reuse) {
    platform::logLine("[viewfinder] retained scene not reused: " +
                      retainedNotReusedReason(verdict, entry->contentKey, key, age));
    return false;
  }
  // Compared before the state change, with the pose the page has now. A difference does not
  // prevent the reuse; it only makes startSceneLoad run a load after it.
  const bool exact = retainedFramingExact(entry->framing, framingOf(host_.loadState().pose));
  host_.changeLoadState([&](ViewfinderPageState& state) {
    state.retainedFramingExact = exact;
    state.scene = entry->scene;
    state.sceneSource = ScenePreviewSource::elevation;
    state.sceneLocation =
        common::GeoPoint{entry->scene->inputs.baseMesh.originLatitude, entry->scene->inputs.baseMesh.originLongitude};
    state.sceneComplete = true;
    state.shownSceneKey = entry->contentKey;
    for (TerrainPatchMesh& patch : entry->terrainPatches) state.terrainPatches.push_back(std::move(patch));
  });
  // Needs the scene and its key in the state, so it can only follow the change above.
  applyCameraOffset();
  refreshAir();
  return true;
}

// Makes the planning place follow the camera, but after the next frame and at most once per
// pending point, so that a moving camera does not set it at each step.
void SceneLoadConductor::syncPlanningPlace() {
  const std::optional<common::GeoPoint> point = host_.cameraLocation();
  if (!point) return;
  ViewfinderPageState& state = host_.loadState();
  if (samePlace(common::context::PlanningContext::instance().place().value(), *point)) {
    // The place is already right, so a change still waiting is withdrawn: the raised number makes
    // its callback return.
    if (state.pendingPlanningPlace) {
      ++state.planningPlaceGeneration;
      state.pendingPlanningPlace.reset();
    }
    return;
  }
  // A callback for this point is already waiting.
  if (samePlace(state.pendingPlanningPlace, *point)) return;
  state.pendingPlanningPlace = *point;
  const std::int64_t generation = ++state.planningPlaceGeneration;
  std::weak_ptr<int> alive = alive_;
  host_.afterNextFrame([this, alive, generation, point = *point] {
    if (alive.expired()) return;
    ViewfinderPageState& now = host_.loadState();
    if (!now.mounted || now.planningPlaceGeneration != generation) return;
    now.pendingPlanningPlace.reset();
    // The camera has moved on since; the point waited for is outdated.
    if (!samePlace(host_.cameraLocation(), point)) return;
    if (!samePlace(common::context::PlanningContext::instance().place().value(), point)) {
      common::setPlanningLocation(point);
    }
  });
}

// Starts a load for a new camera point without clearing the scene, which stays up until it is
// replaced. Unlike syncPlanningPlace it sets the planning place at once. Without a point, a scene
// on screen is left as it is.
void SceneLoadConductor::retargetLoad() {
  const std::optional<common::GeoPoint> point = host_.cameraLocation();
  if (!point) {
    if (!host_.loadState().scene) {
      host_.changeLoadState([](ViewfinderPageState& state) { state.sceneUnavailable = true; });
    }
    return;
  }
  common::setPlanningLocation(*point);
  host_.changeLoadState([](ViewfinderPageState& state) {
    state.retargetPending = true;
    if (!state.scene) state.sceneUnavailable = false;
  });
  startSceneLoad();
}

// Takes effect once per load, as startSceneLoad clears the flag. The air is refreshed after the
// flag is set, since refreshAirState does nothing before the scene is presented.
void SceneLoadConductor::markSceneShown() {
  if (!host_.loadState().mounted || host_.loadState().sceneShownOnce) return;
  host_.changeLoadState([](ViewfinderPageState& state) { state.sceneShownOnce = true; });
  refreshAir();
}

void SceneLoadConductor::refreshAir() { platform::runDetached(refreshAirState(host_, alive_)); }

void SceneLoadConductor::refreshTrackVehicles(TrackVehiclesRefreshSources sources) {
  const ViewfinderPageState& state = host_.loadState();
  if (!state.mounted || !state.scene) return;
  platform::runDetached(viewfinder::refreshTrackVehicles(
      host_, state.scene, currentSceneLighting(state.terrainDynamicLighting), std::move(sources), alive_));
}

// The drapes may be ready after the page has gone or shows another terrain. The first lambda then
// gives a null host, and the second compares the terrain on screen with the id copied here.
void SceneLoadConductor::refreshTrackDrapes(DrapeTrackSource tracks) {
  const ViewfinderPageState& state = host_.loadState();
  if (!state.mounted || !state.scene) return;
  const SolidsTerrain terrain = solidsTerrainOf(*state.scene, eyeAltitudeForScene(*state.scene));
  std::weak_ptr<int> alive = alive_;
  platform::runDetached(viewfinder::refreshTrackDrapes(
      [this, alive]() -> SceneLoadHost* { return alive.expired() ? nullptr : &host_; }, drapeTerrainOf(terrain),
      [id = terrain.terrainId](const ViewfinderPageState& s) { return shownTerrainId(s) == id; }, std::move(tracks)));
}

// No test of the page here: the free function makes its own before it reads the scene.
void SceneLoadConductor::refreshSceneAircraft(SceneAircraftRefreshSources sources) {
  platform::runDetached(viewfinder::refreshSceneAircraft(host_, std::move(sources), alive_));
}

// An empty key lets the next refresh ask again even for the same hour and place, and the raised
// number discards an answer still under way.
void SceneLoadConductor::forgetAirState(ViewfinderPageState& state) {
  state.airRequestKey.clear();
  state.airState.reset();
  ++state.airGeneration;
}

}  // namespace orvane::viewfinder
