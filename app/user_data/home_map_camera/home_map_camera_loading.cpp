#include "user_data/home_map_camera/home_map_camera_loading.h"

#include <cmath>
#include <exception>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "base/angle_math.h"
#include "platform/core/async.h"
#include "platform/core/completer.h"
#include "platform/core/listener_handle.h"
#include "platform/core/preferences.h"
#include "user_data/home_map_camera/home_map_camera_state.h"
#include "user_data/home_map_camera/pin_bitmaps.h"
#include "user_data/home_map_camera/ports.h"

namespace orvane::user_data {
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

// A pin's stored point: both keys numbers, finite and within the globe.
std::optional<common::GeoPoint> storedPin(const platform::Preferences& prefs, const char* latKey,
                                          const char* lngKey) {
  const std::optional<double> lat = prefs.getDouble(latKey);
  const std::optional<double> lng = prefs.getDouble(lngKey);
  if (!lat || !lng || !std::isfinite(*lat) || !std::isfinite(*lng)) return std::nullopt;
  if (std::fabs(*lat) > 90 || std::fabs(*lng) > 180) return std::nullopt;
  return common::GeoPoint{*lat, *lng};
}

void restorePin(HomeMapCameraState& state, const platform::Preferences& prefs, HomeMapPinKind kind,
                const char* latKey, const char* lngKey) {
  const std::optional<common::GeoPoint> point = storedPin(prefs, latKey, lngKey);
  if (!point) return;
  state.pinPoint(kind).setValue(point);
  refreshPinMarker(kind);
}

}  // namespace

QCoro::Task<> ensureHomeMapCameraState() {
  LoadState& load = loadState();
  // The first call is the one that loads, even while it still waits for the switches.
  const bool first = load.stage == LoadState::Stage::notStarted;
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
      load.error = std::current_exception();
    }
    load.stage = LoadState::Stage::loaded;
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
  if (load.stage == LoadState::Stage::loading) {
    platform::Completer<void> done;
    load.waiters.push_back(done);
    co_await done;
  } else if (load.error) {
    std::rethrow_exception(load.error);
  }
  refreshPinMarker(HomeMapPinKind::camera);
  refreshPinMarker(HomeMapPinKind::scene);
}

QCoro::Task<> loadHomeMapCameraState() {
  platform::runDetached(renderPinBitmaps());
  const HomeMapCameraPort& port = homeMapCameraPort.get();
  if (port.createHomeMapStateHolders) port.createHomeMapStateHolders();
  HomeMapCameraState& state = homeMapCameraState();
  platform::Preferences& prefs = platform::Preferences::instance();

  state.cameraHeightM.setValue(prefs.getDouble(kPrefCameraHeightM).value_or(1.5));
  state.cameraSurfaceHeightM.setValue(prefs.getDouble(kPrefCameraSurfaceHeightM).value_or(0));
  state.sceneHeightM.setValue(prefs.getDouble(kPrefSceneHeightM));
  prefs.remove(kPrefCameraGroundElevationM);
  state.sceneGroundElevationM.setValue(prefs.getDouble(kPrefSceneGroundElevationM));
  state.cameraDirectionDeg.setValue(prefs.getDouble(kPrefCameraDirectionDeg).value_or(0));

  if (const std::optional<double> pitch = prefs.getDouble(kPrefCameraPitchDeg)) {
    state.cameraPitchDeg.setValue(*pitch);
  } else {
    // Once: the pitch used to be the viewfinder's, in radians.
    const double migrated = base::toDegrees(prefs.getDouble(kPrefViewfinderPitch).value_or(0));
    state.cameraPitchDeg.setValue(migrated);
    prefs.setDouble(kPrefCameraPitchDeg, migrated);
  }

  state.cameraFocalMm.setValue(prefs.getDouble(kPrefCameraFocalMm).value_or(35));
  state.cameraPortrait.setValue(prefs.getBool(kPrefCameraPortrait).value_or(false));
  const double focus = prefs.getDouble(kPrefCameraFocusDistanceM).value_or(10);
  state.cameraFocusDistanceM.setValue(focus < 0 ? std::numeric_limits<double>::infinity() : focus);
  state.focusTracksScene.setValue(prefs.getBool(kPrefCameraFocusTracksScene).value_or(false));
  state.flattenBelowGround.setValue(prefs.getBool(kPrefCameraFlattenBelowGround).value_or(false));

  restorePin(state, prefs, HomeMapPinKind::camera, kPrefCameraPinLat, kPrefCameraPinLng);
  restorePin(state, prefs, HomeMapPinKind::scene, kPrefScenePinLat, kPrefScenePinLng);

  LoadState& load = loadState();
  load.pinListeners.push_back(state.cameraPinPoint.addListener([] { updateFocusFromScene(homeMapCameraState()); }));
  load.pinListeners.push_back(state.scenePinPoint.addListener([] { updateFocusFromScene(homeMapCameraState()); }));
  updateFocusFromScene(state);

  if (port.resolveCameraGround) port.resolveCameraGround();
  co_return;
}

void resetHomeMapCameraStateForTesting() {
  LoadState& load = loadState();
  load.stage = LoadState::Stage::notStarted;
  load.error = nullptr;
  load.waiters.clear();
  load.pinListeners.clear();
  HomeMapCameraState& state = homeMapCameraState();
  state.cameraPinPoint.setValue(std::nullopt);
  state.scenePinPoint.setValue(std::nullopt);
  state.selectedPinKind.setValue(std::nullopt);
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

}  // namespace orvane::user_data
