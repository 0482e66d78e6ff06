// The terrain pass of a scene load: the nearby preview, the ground under the
// camera, the detailed terrain within 90 s, its commit, then the content phase.

#include <chrono>
#include <cmath>
#include <exception>
#include <utility>

#include "platform/core/async.h"
#include "platform/core/completer.h"
#include "platform/core/log.h"
#include "platform/ui/animation_clock.h"
#include "viewfinder/page/viewfinder_page_state.h"
#include "viewfinder/painter/scene_preview_builder.h"
#include "viewfinder/scene/planning_time_lighting.h"
#include "viewfinder/scene_loading/retained_scene.h"
#include "viewfinder/scene_loading/scene_load_conductor.h"
#include "viewfinder/scene_loading/terrain_view_measures.h"

namespace orvane::viewfinder {
namespace {

using std::chrono::milliseconds;

// Limits the detailed build alone: the preview and the ground probe come before it and are not
// counted, and each terrain step gets its own 90 s.
constexpr milliseconds kTerrainBuildLimit{90000};
constexpr milliseconds kTerrainStepPause{250};
// Moves of the ground or eye below this keep the buildings of a preview.
constexpr double kSameHeightM = 0.001;

// Uses the steady clock, so a change of the system time during a load cannot distort the logged
// duration; fractions of a millisecond are cut off.
std::int64_t millisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration_cast<milliseconds>(std::chrono::steady_clock::now() - start).count();
}

// Forwards the build's outcome unless the time limit came first; a late
// scene is dropped (and with it its pictures).
QCoro::Task<> forwardBuild(QCoro::Task<std::shared_ptr<ScenePreview>> build,
                           platform::Completer<std::shared_ptr<ScenePreview>> outcome) {
  // This coroutine runs detached, so nobody awaits its failure: whatever the build throws has to
  // be caught here and passed on through the outcome, or dropped when the time limit has already
  // settled it.
  try {
    std::shared_ptr<ScenePreview> scene = co_await std::move(build);
    if (!outcome.isCompleted()) outcome.complete(std::move(scene));
  } catch (...) {
    if (!outcome.isCompleted()) outcome.completeError(std::current_exception());
  }
}

// A load that ended without a scene: the page says why when it shows none.
void markNoScene(ViewfinderPageState& state, ScenePreviewSource why) {
  // Assigned both ways: with a preview or an older scene still on screen the flag is cleared and
  // the scene keeps its own source; only an empty page takes the reason.
  state.sceneUnavailable = state.scene == nullptr;
  if (!state.scene) state.sceneSource = why;
}

}  // namespace

// Races the build against the time limit: both hold the same outcome and whichever completes it
// first decides what the caller gets, a scene (possibly null), the build's exception or a
// TimeoutError. The limit ends only the wait; stopping the build is left to the caller, which
// holds the same token.
QCoro::Task<std::shared_ptr<ScenePreview>> SceneLoadConductor::buildWithin90s(TerrainBuildRequest request,
                                                                              std::int64_t load) {
  std::weak_ptr<int> alive = alive_;
  const std::shared_ptr<TerrainBuildToken> token = host_.loadState().loadCancelToken;
  auto onProgress = [this, alive, load](TerrainBuildProgress step) {
    // The build may still report after the page has gone or another load has begun. The weak
    // pointer is tested first because current() needs this object.
    if (alive.expired() || !current(load)) return;
    if (step.stage == TerrainBuildProgress::Stage::buildingMesh) {
      // Mesh building has no measurable share, so no fraction is given. A download gives one only
      // when its total is known and above zero, which also rules out a division by zero: 3 of 12
      // reports 0.25.
      progress_.reportViewfinderProgress(host_.loadText(SceneLoadText::buildingMesh), std::nullopt, true);
    } else if (step.done && step.total && *step.total > 0) {
      progress_.reportViewfinderProgress(
          host_.loadText(SceneLoadText::elevationDownloadProgress, *step.done, *step.total),
          double(*step.done) / *step.total);
    } else {
      progress_.reportViewfinderProgress(host_.loadText(SceneLoadText::elevationDownload), std::nullopt, true);
    }
  };
  platform::Completer<std::shared_ptr<ScenePreview>> outcome;
  // Detached rather than awaited, so that this coroutine can return at the limit while the build
  // is still winding down.
  platform::runDetached(forwardBuild(terrain_.buildDetailedTerrain(std::move(request), onProgress, token), outcome));
  platform::ListenerHandle limit = platform::ui::AnimationClock::current().callAfter(kTerrainBuildLimit, [outcome] {
    if (!outcome.isCompleted()) {
      outcome.completeError(std::make_exception_ptr(platform::TimeoutError(kTerrainBuildLimit)));
    }
  });
  co_return co_await outcome;
}

// Runs one terrain step and calls itself for the next, so the content phase starts only after the
// last. After a wait, alive is tested before anything of this object is touched, and current(load)
// before the load changes the page, so that an outdated load leaves the newer one's state alone.
QCoro::Task<> SceneLoadConductor::runTerrainPass(std::int64_t load) {
  std::weak_ptr<int> alive = alive_;
  const std::shared_ptr<TerrainBuildToken> token = host_.loadState().loadCancelToken;
  const std::optional<common::GeoPoint> point = host_.cameraLocation();
  // Without a camera point or any terrain step nothing has been changed yet, neither running_ nor
  // the status.
  if (!point || host_.loadState().terrainSteps <= 0) co_return;
  running_ = load;
  progress_.reportViewfinderProgress(host_.loadText(SceneLoadText::terrain), std::nullopt, true);
  // One turn of the loop, so that the page draws before the work starts.
  co_await platform::delay(milliseconds(0));
  if (alive.expired() || !current(load)) co_return;
  const auto started = std::chrono::steady_clock::now();
  const CameraGroundSettings ground = host_.groundSettings();
  const bool aerial = host_.loadState().aerialMode;
  // The terrain is shaded for the planning time as the load starts.
  const SceneLighting lighting = currentSceneLighting(host_.loadState().terrainDynamicLighting);

  std::shared_ptr<ScenePreview> preview;
  // The preview only fills an empty page: with a scene already on screen it would replace finer
  // terrain, and an aerial or sky-only view does without it.
  if (!host_.loadState().scene && !aerial && !host_.loadState().skyOnly()) {
    try {
      preview = co_await terrain_.nearbyPreview({.point = *point,
                                                 .flattenBelowGround = ground.flattenBelowGround,
                                                 .groundElevation = ground.groundElevation,
                                                 .cameraHeight = ground.cameraHeight,
                                                 .lighting = lighting});
    } catch (const std::exception& error) {
      // The preview is optional, so its failure is only logged and the detailed build goes ahead
      // without it.
      platform::logLine(std::string("[viewfinder] nearby preview unavailable: ") + error.what());
    }
    if (alive.expired() || !current(load)) co_return;
    if (preview) {
      preview->eyeAltitude = eyeAltitudeForScene(*preview);
      host_.changeLoadState([&](ViewfinderPageState& state) { putOnScreen(state, preview, point); });
      markSceneShown();
      platform::logLine("[viewfinder] nearby terrain preview ready in " + std::to_string(millisecondsSince(started)) +
                        " ms");
    }
  }

  std::optional<double> probed;
  if (!aerial) {
    probed = co_await terrain_.probeCameraGround(*point);
    if (alive.expired()) co_return;
  }
  // The preview's looked-up height is handed over even when the probe succeeded. The old scene's
  // terrain is sampled at the new point only when both gave nothing, the camera has been offset
  // and that scene has a sampler; otherwise the build gets no fallback.
  std::optional<double> fallback = preview ? preview->lookedUpElevation : std::nullopt;
  if (!probed && !fallback && host_.loadState().cameraOffsetApplied && host_.loadState().scene) {
    const TerrainHeightSampler& sampler = host_.loadState().scene->inputs.baseMesh.heightSampler;
    if (sampler) fallback = sampler(point->latitude, point->longitude);
  }
  if (!current(load)) co_return;

  std::shared_ptr<ScenePreview> scene;
  try {
    // For an aerial view the probe was skipped, and the ground override and camera height are left
    // empty too, so the build receives none of the ground settings' heights.
    scene = co_await buildWithin90s({.point = *point,
                                     .flattenBelowGround = ground.flattenBelowGround,
                                     .groundElevation = probed,
                                     .fallbackElevation = fallback,
                                     .groundOverride = aerial ? std::nullopt : ground.groundOverride,
                                     .cameraHeight = aerial ? std::nullopt : std::optional<double>(ground.cameraHeight),
                                     .lighting = lighting},
                                    load);
  } catch (const TerrainBuildCancelled&) {
    co_return;
  } catch (const platform::TimeoutError& error) {
    // This handler has to stand before the general one, which would otherwise take the timeout and
    // leave the build running.
    platform::logLine(std::string("[viewfinder] terrain geometry timed out: ") + error.what());
    if (alive.expired() || !current(load)) co_return;
    // The token was taken when this pass began, so this stops this load's build and not one that a
    // later load has since put into the state.
    if (token) cancelTerrainMeshBuild(*token);
    progress_.failLoadActivity(error.what());
    ++host_.loadState().loadGeneration;
    running_ = -1;
    host_.changeLoadState(
        [](ViewfinderPageState& state) { markNoScene(state, ScenePreviewSource::generatedLoadFailed); });
    co_return;
  } catch (...) {
    // The failure ends here, in the log, the page state and the status; it is not rethrown, so the
    // caller sees the pass complete normally.
    const std::string what = describeError(std::current_exception());
    platform::logLine("[viewfinder] terrain geometry failed: " + what);
    if (alive.expired() || !current(load)) co_return;
    running_ = -1;
    host_.changeLoadState(
        [](ViewfinderPageState& state) { markNoScene(state, ScenePreviewSource::generatedLoadFailed); });
    progress_.failLoadActivity(what);
    co_return;
  }
  if (alive.expired() || !current(load)) co_return;
  // A null scene is not an error: the build finished but had no data, so the activity is completed
  // rather than failed and the page gets a different reason.
  if (!scene) {
    running_ = -1;
    host_.changeLoadState([](ViewfinderPageState& state) { markNoScene(state, ScenePreviewSource::generatedNoData); });
    progress_.completeViewfinderActivity(std::nullopt);
    co_return;
  }
  platform::logLine("[viewfinder] detailed terrain ready in " + std::to_string(millisecondsSince(started)) + " ms");

  // With an offset camera the old terrain and solids must change together, so the swap takes over,
  // including its own content phase; the further steps and the retry below are not run.
  if (host_.loadState().cameraOffsetApplied) {
    running_ = -1;
    co_await swapInRefinedTerrain(load, std::move(scene));
    co_return;
  }
  // Set before the commit, which compares this eye altitude with the preview's. Without a preview
  // the zeros passed below are never compared.
  scene->eyeAltitude = eyeAltitudeForScene(*scene);
  commitScene(std::move(scene), preview != nullptr, preview ? preview->eyeAltitude : 0,
              preview ? preview->groundElevation : 0);
  running_ = -1;
  markSceneShown();

  ViewfinderPageState& state = host_.loadState();
  // With terrainSteps 3 and the index at 0, passes run at index 0, 1 and 2; at 2 the test 3 < 3
  // fails and the content phase follows.
  if (state.terrainStepIndex + 1 < state.terrainSteps) {
    ++state.terrainStepIndex;
    co_await clockDelay(kTerrainStepPause);
    if (alive.expired() || !current(load)) co_return;
    co_await runTerrainPass(load);
    co_return;
  }
  state.completeAtlasKey.clear();
  co_await runContentThenSettle(load);
}

void SceneLoadConductor::commitScene(std::shared_ptr<ScenePreview> scene, bool previewShown, double previewEye,
                                     double previewGround) {
  const std::string key = host_.contentKey();
  const std::optional<common::GeoPoint> origin = host_.cameraLocation();
  // Worked out before the scene is moved into the state below. A preview eye at 512.000 m and a
  // final one at 512.0005 m keep the buildings; 512.002 m has them placed again.
  const bool moved = previewShown && (std::abs(scene->eyeAltitude - previewEye) > kSameHeightM ||
                                      std::abs(scene->groundElevation - previewGround) > kSameHeightM);
  const bool retarget = host_.loadState().retargetPending;
  host_.changeLoadState([&](ViewfinderPageState& state) {
    // The buildings placed for the preview's heights are placed again.
    if (moved) ++state.modelGeneration;
    // The flag is cleared in the same change that raises the generations, so one retarget is used
    // up by one commit.
    if (retarget) {
      state.retargetPending = false;
      ++state.imageryGeneration;
      ++state.modelGeneration;
      forgetAirState(state);
    }
    putOnScreen(state, std::move(scene), origin);
    state.shownSceneKey = key;
  });
  refreshAir();
}

// Replaces terrain and solids as a pair: the new scene is staged, its solids are loaded without
// touching the screen, and both are installed in one state change. If the load is overtaken or
// yields nothing, the old pair stays.
QCoro::Task<> SceneLoadConductor::swapInRefinedTerrain(std::int64_t load, std::shared_ptr<ScenePreview> scene) {
  std::weak_ptr<int> alive = alive_;
  ViewfinderPageState& state = host_.loadState();
  // The content run of the old scene stops; the old scene with its solids
  // stays on screen until the new pair is complete.
  ++state.contentGeneration;
  // The swap remembers its own number, so a later swap within the same load is noticed as well as
  // a newer load.
  const std::int64_t swap = ++state.terrainSwapGeneration;
  state.stagedScene = scene;
  const auto swapCurrent = [&] {
    return !alive.expired() && current(load) && state.terrainSwapGeneration == swap && state.stagedScene == scene;
  };
  // The staged scene is released when it was not installed (or when the
  // imagery phase of the installed one has ended).
  const auto finish = [&] {
    // Compares the pointer first, so that an overtaken swap does not release the scene a newer one
    // has staged.
    if (!alive.expired() && state.stagedScene == scene) state.stagedScene.reset();
  };
  scene->eyeAltitude = eyeAltitudeForScene(*scene);
  // The new scene's view: the page's with the eye back on the new terrain's
  // camera point.
  ViewfinderCameraPose view = state.pose;
  // Changed on a copy: the page's own pose still belongs to the old scene, which stays on screen
  // during the load.
  view.eyeOffsetX = 0;
  view.eyeOffsetY = 0;
  view.eyeHeight = scene->eyeAltitude;
  const std::optional<VisibleTerrainRegion> region = visibleTerrainRegion(state, scene->inputs.baseMesh, view);
  const std::optional<common::GeoPoint> origin = host_.cameraLocation();
  if (!region || !origin || !scene->elevationGrid) {
    platform::logLine("[viewfinder] refined terrain not swapped in: no visible region");
    finish();
    co_return;
  }

  std::optional<SolidsApplyAction> apply;
  std::exception_ptr failure;
  std::int64_t solidsGeneration = 0;
  try {
    // The load raises the solids generation as it starts.
    QCoro::Task<> loading =
        solids_.loadSceneSolids(load, solidsTerrainOf(*scene, scene->eyeAltitude), region->screenBox, false,
                                [&apply](SolidsApplyAction action) { apply = std::move(action); });
    // The call above has already run the load up to its first wait, so this reads the generation
    // after the load raised it, not before.
    solidsGeneration = state.solids.solidsGeneration;
    // The callback writes to the local apply by reference, which holds because the load is awaited
    // here, while this frame still exists.
    co_await std::move(loading);
  } catch (...) {
    // Kept rather than rethrown at once, so that the page is tested and the staged scene released
    // first.
    failure = std::current_exception();
  }
  if (alive.expired()) co_return;
  if (failure) {
    finish();
    std::rethrow_exception(failure);
  }
  // A stale solids load ends without an exception and without an action, so an empty apply also
  // means that there is nothing to install.
  if (!swapCurrent() || !apply || state.solids.solidsGeneration != solidsGeneration) {
    finish();
    co_return;
  }

  // One state change: the new terrain with its solids, or the old pair.
  const std::string key = host_.contentKey();
  host_.changeLoadState([&](ViewfinderPageState& s) {
    ++s.imageryGeneration;
    // The patches stay, now around the new scene's origin.
    recentreTerrainPatches(s.terrainPatches, s.pose.eyeOffsetX, s.pose.eyeOffsetY);
    // The scene is copied, not moved: finish() still compares it with the staged one after the
    // content phase.
    putOnScreen(s, scene, origin);
    // What stood in the old terrain's frame goes; the page puts up the
    // vehicles and drapes of the new one.
    s.trackDrapes.clear();
    s.trackVehicleInstances.clear();
    s.trackVehicleLabels.clear();
    ++s.vehicleGeneration;
    s.aircraftInstances.clear();
    s.aircraftLabels.clear();
    // From here the eye stands at the new scene's own camera point, so a later pass commits
    // directly unless the camera is offset again.
    s.cameraOffsetApplied = false;
    s.shownSceneKey = key;
    // Inside this change, so that no frame shows the new terrain with the old
    // solids.
    (*apply)();
  });
  refreshAir();
  co_await nextFrame();
  if (alive.expired()) co_return;
  // Tested again because a newer load or swap may have begun during the frame; the installed
  // terrain stays, only its content phase is left to the newer one.
  if (!current(load) || state.terrainSwapGeneration != swap) {
    finish();
    co_return;
  }
  try {
    co_await runContentPhase(load, 0, false);
  } catch (...) {
    failure = std::current_exception();
  }
  if (alive.expired()) co_return;
  finish();
  if (failure) std::rethrow_exception(failure);
}

QCoro::Task<> SceneLoadConductor::runContentThenSettle(std::int64_t load) {
  std::weak_ptr<int> alive = alive_;
  co_await runContentPhase(load, 0);
  if (alive.expired() || !current(load)) co_return;
  ViewfinderPageState& state = host_.loadState();
  // A scene whose ground height is known ends the series of retries and resets their count; a
  // missing scene or unknown ground schedules another attempt.
  if (state.scene && state.scene->groundKnown) {
    state.incompleteRetries = 0;
  } else {
    scheduleIncompleteRetry(load);
  }
}

}  // namespace orvane::viewfinder
