// The content phase of a scene load: what fills the committed terrain, and
// the satellite atlas that textures it.
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "geodata/imagery/imagery_mosaic_builder.h"
#include "geodata/imagery/terrain_imagery_sources.h"
#include "platform/core/async.h"
#include "platform/core/completer.h"
#include "platform/core/log.h"
#include "viewfinder/page/viewfinder_page_state.h"
#include "viewfinder/scene_loading/core/satellite_atlas_rules.h"
#include "viewfinder/scene_loading/satellite_atlas.h"
#include "viewfinder/scene_loading/scene_load_conductor.h"
#include "viewfinder/scene_loading/terrain_view_measures.h"

namespace orvane::viewfinder {
namespace {

// Reruns of a phase whose imagery stayed incomplete, from one trigger.
constexpr int kMaxContentAttempts = 2;
const std::string kIncompleteImagery = "Incomplete satellite imagery";

}  // namespace

// A phase may act only while its load is current, no later phase has raised contentGeneration and
// loading is not halted. It is asked again after each suspension, since the page state can change
// there.
bool SceneLoadConductor::contentCurrent(std::int64_t load, std::int64_t content) const {
  const ViewfinderPageState& state = host_.loadState();
  return current(load) && state.contentGeneration == content && !state.loadingHalted;
}

QCoro::Task<> SceneLoadConductor::nextFrame() {
  platform::Completer<void> frame;
  // The callback holds its own copy of the completer, which shares its state with the awaited one,
  // so it does not depend on this coroutine's frame.
  host_.afterNextFrame([frame] {
    if (!frame.isCompleted()) frame.complete();
  });
  co_await frame;
}

// Runs the peaks step, a frame, the imagery step and another frame, checking after each await that
// the phase still counts. The outcome is gathered in complete, ranThrough and error, and is turned
// into page state, progress and a possible rerun only at the end.
QCoro::Task<> SceneLoadConductor::runContentPhase(std::int64_t load, int attempt, bool withSolids) {
  // The conductor may be destroyed while this coroutine is suspended; an expired pointer says so
  // before any member or the state reference is touched.
  std::weak_ptr<int> alive = alive_;
  ViewfinderPageState& state = host_.loadState();
  // A moving camera keeps the scene it has; its end reloads.
  if (state.cameraOffsetApplied || state.pinDragActive) co_return;
  // Raising the generation makes every earlier phase stale, even when this one returns just below
  // for want of a scene or a location.
  const std::int64_t content = ++state.contentGeneration;
  const std::optional<common::GeoPoint> point = host_.cameraLocation();
  if (!state.scene || !point || state.loadingHalted) co_return;
  state.sceneComplete = false;
  const std::optional<VisibleTerrainRegion> region = visibleTerrainRegion(state, state.scene->inputs.baseMesh);
  // With no terrain in view there is nothing to fill, so the scene counts as complete and no rerun
  // is scheduled.
  if (!region) {
    if (current(load)) {
      host_.changeLoadState([](ViewfinderPageState& s) { s.sceneComplete = true; });
      markSceneShown();
      progress_.completeViewfinderActivity(host_.loadText(SceneLoadText::ready));
    }
    platform::logLine("[viewfinder] no visible terrain region; showing bare mesh");
    co_return;
  }

  // The scene's buildings come with the building display: the phase labels
  // its peaks, then goes on with the frame and the imagery.
  const auto stillCurrent = [&] { return !alive.expired() && contentCurrent(load, content); };
  bool complete = true;
  // Set only when the last frame was reached with the phase still current; a superseded or halted
  // phase leaves it false and so does not touch sceneComplete.
  bool ranThrough = false;
  std::exception_ptr error;
  // Not awaited: the solids load beside the steps below.
  if (withSolids) startSolidsLoad(load, *region);
  try {
    co_await runPeaksStep(load, content);
    if (stillCurrent()) co_await nextFrame();
    if (stillCurrent()) {
      complete = co_await runImageryStep(load, content, *point, *region);
      if (stillCurrent()) {
        co_await nextFrame();
        ranThrough = stillCurrent();
      }
    }
  } catch (...) {
    // Kept rather than reported here, because reporting uses members and the alive check has to
    // come first.
    error = std::current_exception();
  }
  if (alive.expired()) co_return;
  if (ranThrough) {
    host_.changeLoadState([complete](ViewfinderPageState& s) { s.sceneComplete = complete; });
    markSceneShown();
  }
  if (error) {
    platform::logLine("[viewfinder] imagery phase failed: " + describeError(error));
    if (current(load) && state.contentGeneration == content) {
      markSceneShown();
      progress_.failLoadActivity(describeError(error));
    }
  } else if (contentCurrent(load, content) && !state.sharpenRunning) {
    if (complete) {
      progress_.completeViewfinderActivity(host_.loadText(SceneLoadText::ready));
    } else {
      progress_.failLoadActivity(kIncompleteImagery, host_.loadText(SceneLoadText::failed));
    }
  }
  // After an error sceneComplete is still false from the start of the phase, so failures and
  // partial imagery both lead here. A phase at attempt 1 can schedule attempt 2, which schedules
  // no more.
  if ((ranThrough || error) && contentCurrent(load, content) && !state.sharpenRunning && !state.sceneComplete &&
      !contentReloadTimer_.active() && attempt < kMaxContentAttempts) {
    scheduleContentReload(attempt + 1);
  }
}

void SceneLoadConductor::startSolidsLoad(std::int64_t load, const VisibleTerrainRegion& region) {
  const ViewfinderPageState& state = host_.loadState();
  if (!state.scene || !state.scene->elevationGrid) return;
  const SolidsTerrain terrain = solidsTerrainOf(*state.scene, eyeAltitudeForScene(*state.scene));
  // Its failures end in the log: the scene keeps the solids it has.
  platform::runDetached([](QCoro::Task<> loading) -> QCoro::Task<> {
    try {
      // The task is a parameter and not a capture, so it lives in this coroutine's frame after the
      // temporary lambda is gone.
      co_await std::move(loading);
    } catch (const std::exception& error) {
      platform::logLine(std::string("[viewfinder] building load failed: ") + error.what());
    }
  }(solids_.loadSceneSolids(load, terrain, region.screenBox, false)));
}

QCoro::Task<bool> SceneLoadConductor::runImageryStep(std::int64_t load, std::int64_t content, common::GeoPoint point,
                                                     VisibleTerrainRegion region) {
  const ViewfinderPageState& state = host_.loadState();
  // The tiles draw their own ground.
  if (!state.showSatellite || host_.keepsThreeDTiles()) co_return true;
  co_return co_await buildSatelliteAtlas(load, content, point, region);
}

void SceneLoadConductor::skipImagery() {
  // Halting makes contentCurrent false, which the download sees through its cancelled callback and
  // the phase at its next check.
  host_.changeLoadState([](ViewfinderPageState& state) { state.loadingHalted = true; });
  cancelLoadActivities(SceneLoadText::imagerySkipped);
  markSceneShown();
}

// Returns true when the scene needs no further imagery: satellite display is off, the same
// complete atlas is already on the scene, or a complete one was applied now. False marks the phase
// as incomplete.
QCoro::Task<bool> SceneLoadConductor::buildSatelliteAtlas(std::int64_t load, std::int64_t content,
                                                          common::GeoPoint point, VisibleTerrainRegion region) {
  std::weak_ptr<int> alive = alive_;
  ViewfinderPageState& state = host_.loadState();
  if (!state.showSatellite) co_return true;
  // Held to compare after the download: the atlas goes only onto the scene its request was
  // computed from.
  const std::shared_ptr<ScenePreview> scene = state.scene;
  const geodata::TerrainImagery source = currentImagerySource();
  const SatelliteAtlasRequest request =
      satelliteAtlasRequest(region.screenBox, point.latitude, scene->inputs.baseMesh.metresPerDegreeLongitude,
                            source.cacheId, source.maxZoom);
  if (request.key == state.completeAtlasKey && scene->atlas) co_return true;

  const auto skip = [this, alive] {
    if (!alive.expired()) skipImagery();
  };
  std::shared_ptr<DelayedLoadProgress> delayed;
  // While sharpening runs, delayed stays null, and with it the progress callback and the closing
  // report stay silent.
  if (!state.sharpenRunning) {
    delayed =
        progress_.reportViewfinderProgressLater(host_.loadText(SceneLoadText::satelliteDownload), std::nullopt, skip);
  }
  geodata::ImageryPatchOptions options;
  // An atlas with gaps is accepted and shown; its complete flag then decides whether the phase
  // counts as finished.
  options.allowPartial = true;
  options.fallback = geodata::fallbackTerrainImagery(source);
  options.cancelled = [this, alive, load, content] { return alive.expired() || !contentCurrent(load, content); };
  options.progress = [this, alive, load, content, delayed, skip](int done, int total) {
    // Tile counts are reported only once the delayed activity has appeared, so a quick download
    // shows no progress at all.
    if (!delayed || !delayed->fired || alive.expired() || !contentCurrent(load, content)) return;
    if (total > 0) {
      // The cast keeps the fraction: 3 of 12 tiles give 0.25, where integer division would give 0.
      progress_.reportViewfinderProgress(host_.loadText(SceneLoadText::satelliteDownloadProgress, done, total),
                                         static_cast<double>(done) / total, false, skip);
    } else {
      progress_.reportViewfinderProgress(host_.loadText(SceneLoadText::satelliteDownload), std::nullopt, false, skip);
    }
  };
  std::optional<geodata::ImageryMosaic> atlas = co_await geodata::buildPatch(
      source, request.zoom, request.box.north, request.box.east, request.box.south, request.box.west, options);
  // The timer is removed even for a stale load, so an activity that has not appeared yet cannot
  // appear after the download is over.
  const bool reported = delayed && delayed->fired;
  if (delayed) delayed->timer.remove();
  // loadingHalted is not tested here, unlike in contentCurrent: an atlas that still comes back
  // after a skip is applied.
  if (alive.expired() || !current(load) || state.contentGeneration != content) {
    if (atlas) geodata::disposeImageryMosaic(*atlas);
    co_return false;
  }
  if (!atlas && !state.loadingHalted) {
    platform::logLine("[viewfinder] satellite atlas empty at " + std::to_string(point.latitude) + "," +
                      std::to_string(point.longitude) + "; source=" + source.name +
                      ", zoom=" + std::to_string(request.zoom));
  }
  const bool applied = atlas && state.scene == scene;
  const bool complete = applied && atlas->complete;
  host_.changeLoadState([&](ViewfinderPageState& s) {
    if (applied) {
      // A new scene for the painters, which may still draw the old one.
      auto textured = std::make_shared<ScenePreview>(*s.scene);
      applySatelliteAtlas(*textured, *atlas);
      s.scene = std::move(textured);
    }
    // Only a complete atlas leaves its key, so a rerun after a partial one does not stop at the
    // key check above and downloads again.
    s.completeAtlasKey = complete ? request.key : std::string();
  });
  // A skipped download's activity stays ended.
  if (reported && !state.loadingHalted)
    progress_.reportViewfinderProgress(host_.loadText(SceneLoadText::satelliteDownload), 1.0);
  co_return complete;
}

}  // namespace orvane::viewfinder
