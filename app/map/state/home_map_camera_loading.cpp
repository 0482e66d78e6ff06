/*
 * Restores the stored camera into the shared state once and lets all callers wait for that one
 * run. The first caller of ensureHomeMapCameraState moves the stage to loading and does the work;
 * callers arriving meanwhile queue a completer, and later ones find the stage loaded. The restore
 * writes the plain values, then the pins, then attaches the listeners that keep the focus distance
 * in step with the pins. Stage, error and waiters have no lock, so callers must share one loop.
 */
#include "map/state/home_map_camera_loading.h"

#include <exception>
#include <optional>
#include <utility>
#include <vector>

#include "map/state/home_map_camera_state.h"
#include "map/state/pin_bitmaps.h"
#include "map/state/ports.h"
#include "platform/core/async.h"
#include "platform/core/completer.h"
#include "platform/core/listener_handle.h"
#include "platform/core/preferences.h"
#include "user_data/home_map_camera/stored_home_map_camera.h"

namespace orvane::map {
namespace {

using common::HomeMapPinKind;

// The one restore of the process and those waiting for it.
struct LoadState {
  enum class Stage { notStarted, loading, loaded } stage = Stage::notStarted;
  std::exception_ptr error;
  std::vector<platform::Completer<void>> waiters;
  // The focus-follows-scene listeners on the two pins, kept for the process.
  std::vector<platform::ListenerHandle> pinListeners;
};

LoadState& loadState() {
  static LoadState state;
  return state;
}

void refreshPinMarker(HomeMapPinKind kind) {
  const HomeMapCameraPort& port = homeMapCameraPort.get();
  if (port.refreshPinMarker) port.refreshPinMarker(kind);
}

void restorePin(HomeMapCameraState& state, HomeMapPinKind kind, const std::optional<common::GeoPoint>& point) {
  if (!point) return;
  // The point is set first because the refresh is given only the kind, not the point. A pin that
  // was not stored leaves both holder and marker untouched.
  state.pinPoint(kind).setValue(point);
  refreshPinMarker(kind);
}

}  // namespace

QCoro::Task<> ensureHomeMapCameraState() {
  LoadState& load = loadState();
  // The first call is the one that loads, even while it still waits for the switches.
  const bool first = load.stage == LoadState::Stage::notStarted;
  // Claimed before the first co_await. A second caller that enters while this one is suspended
  // must not see notStarted, or both would restore and the pin listeners would be added twice.
  if (first) load.stage = LoadState::Stage::loading;
  const HomeMapCameraPort& port = homeMapCameraPort.get();
  if (port.ensureMarkerLayerSwitchesLoaded) {
    auto switchesLoaded = port.ensureMarkerLayerSwitchesLoaded();
    co_await std::move(switchesLoaded);
  }
  if (first) {
    try {
      co_await loadHomeMapCameraState();
    } catch (...) {
      // Kept instead of thrown here, so that the stage still becomes loaded and the waiters are
      // released; otherwise they would stay suspended.
      load.error = std::current_exception();
    }
    load.stage = LoadState::Stage::loaded;
    // The list is emptied before any waiter is completed, and after the stage is loaded. Code
    // resumed by a completion can then call in again without changing the list being walked or
    // queueing where nobody completes it.
    const std::vector<platform::Completer<void>> waiters = std::exchange(load.waiters, {});
    for (const auto& waiter : waiters) {
      if (load.error) {
        waiter.completeError(load.error);
      } else {
        waiter.complete();
      }
    }
    if (load.error) std::rethrow_exception(load.error);
    co_return;
  }
  // The stage is read again after the wait for the switches, since the restore may have ended
  // meanwhile. A completer queued after that would never be completed.
  if (load.stage == LoadState::Stage::loading) {
    platform::Completer<void> done;
    load.waiters.push_back(done);
    co_await done;
  } else if (load.error) {
    std::rethrow_exception(load.error);
  }
  // Reached only after a successful restore, by callers other than the first. The first has
  // returned above, its restore having refreshed the marker of each pin it set.
  refreshPinMarker(HomeMapPinKind::camera);
  refreshPinMarker(HomeMapPinKind::scene);
}

QCoro::Task<> loadHomeMapCameraState() {
  // Not awaited, so the values and pins below can be in place before the bitmaps are done.
  platform::runDetached(renderPinBitmaps());
  const HomeMapCameraPort& port = homeMapCameraPort.get();
  if (port.createHomeMapStateHolders) port.createHomeMapStateHolders();
  HomeMapCameraState& state = homeMapCameraState();
  const user_data::StoredHomeMapCamera stored =
      user_data::readStoredHomeMapCamera(platform::Preferences::instance());

  state.cameraHeightM.setValue(stored.cameraHeightM);
  state.cameraSurfaceHeightM.setValue(stored.cameraSurfaceHeightM);
  state.sceneHeightM.setValue(stored.sceneHeightM);
  state.sceneGroundElevationM.setValue(stored.sceneGroundElevationM);
  state.cameraDirectionDeg.setValue(stored.cameraDirectionDeg);
  state.cameraPitchDeg.setValue(stored.cameraPitchDeg);
  state.cameraFocalMm.setValue(stored.cameraFocalMm);
  state.cameraPortrait.setValue(stored.cameraPortrait);
  state.cameraFocusDistanceM.setValue(stored.cameraFocusDistanceM);
  state.focusTracksScene.setValue(stored.focusTracksScene);
  state.flattenBelowGround.setValue(stored.flattenBelowGround);

  // The pins follow the other values, so a pin listener or marker refresh that reads the height or
  // direction finds the stored one.
  restorePin(state, HomeMapPinKind::camera, stored.cameraPin);
  restorePin(state, HomeMapPinKind::scene, stored.scenePin);

  LoadState& load = loadState();
  // Attached after the pins are restored, so setting them does not run these callbacks; the single
  // call below does that work. The handles go into the load state because this coroutine's locals
  // end with it.
  load.pinListeners.push_back(state.cameraPinPoint.addListener([] { updateFocusFromScene(homeMapCameraState()); }));
  load.pinListeners.push_back(state.scenePinPoint.addListener([] { updateFocusFromScene(homeMapCameraState()); }));
  // With following on and two pins a positive distance apart, this replaces the stored focus
  // distance written above; otherwise the stored one stays.
  updateFocusFromScene(state);

  if (port.resolveCameraGround) port.resolveCameraGround();
  co_return;
}

void resetHomeMapCameraStateForTesting() {
  LoadState& load = loadState();
  load.stage = LoadState::Stage::notStarted;
  load.error = nullptr;
  load.waiters.clear();
  // Each restore adds two listeners, so without this they would pile up from one test run to the
  // next.
  load.pinListeners.clear();
  HomeMapCameraState& state = homeMapCameraState();
  state.cameraPinPoint.setValue(std::nullopt);
  state.scenePinPoint.setValue(std::nullopt);
  state.selectedPinKind.setValue(std::nullopt);
  // The values from here on repeat the member initialisers of HomeMapCameraState; a changed
  // default has to be changed in both places.
  state.cameraHeightM.setValue(1.5);
  state.cameraSurfaceHeightM.setValue(0);
  state.sceneHeightM.setValue(std::nullopt);
  state.sceneGroundElevationM.setValue(std::nullopt);
  state.sceneGroundElevationExplicit = false;
  state.sceneAppliedElevation.setValue(std::nullopt);
  state.sceneLabel.setValue(std::nullopt);
  state.pendingSceneLabel.reset();
  state.cameraDirectionDeg.setValue(0);
  state.cameraPitchDeg.setValue(0);
  state.cameraFocalMm.setValue(35);
  state.cameraPortrait.setValue(false);
  state.cameraFocusDistanceM.setValue(10);
  state.focusTracksScene.setValue(false);
  state.flattenBelowGround.setValue(false);
  pinBitmaps() = PinBitmaps{};
}

}  // namespace orvane::map
