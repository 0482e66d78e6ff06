/*
 * Holds the preset list and its single download in one state object, created on first use.
 * loadDronePresetsOnce starts the download detached; that replaces the list and then completes the
 * completer the callers wait on.
 */
#include "viewfinder/page/drone_preset_list.h"

#include <memory>
#include <optional>

#include "platform/core/async.h"
#include "platform/core/shared_completer.h"
#include "viewfinder/page/aerial_settings_store.h"
#include "viewfinder/page/ports.h"

namespace orvane::viewfinder {
namespace {

std::vector<DronePreset> catalogueOrFallback() {
  if (const auto& presets = aerialPresetsPort.get().dronePresets) return presets();
  return {customDronePreset()};
}

struct DronePresetState {
  // The catalogue is read when the state is created, so the port has to be filled before the first
  // use of the list.
  platform::ValueNotifier<std::vector<DronePreset>> list{catalogueOrFallback()};
  std::optional<platform::SharedCompleter<void>> download;
};

std::unique_ptr<DronePresetState>& state() {
  static auto held = std::make_unique<DronePresetState>();
  return held;
}

// The completer is taken by value, so the coroutine keeps its own while the fetch is suspended.
QCoro::Task<> download(platform::SharedCompleter<void> done) {
  try {
    if (const auto& fetch = aerialPresetsPort.get().fetchDronePresets) {
      if (std::optional<std::vector<DronePreset>> merged = co_await fetch()) {
        // Set before the completer finishes, so that waiters resume with the new list in place.
        state()->list.setValue(std::move(*merged));
      }
    }
    done.complete();
  } catch (...) {
    // The stored download remains after a failure, so later calls do not fetch again.
    done.completeError(std::current_exception());
  }
}

}  // namespace

platform::ValueNotifier<std::vector<DronePreset>>& dronePresetList() { return state()->list; }

QCoro::Task<> loadDronePresetsOnce() {
  if (!state()->download) {
    state()->download.emplace();
    // Started before the first wait, so that a second caller finds it running.
    platform::runDetached(download(*state()->download));
  }
  const platform::SharedCompleter<void> pending = *state()->download;
  co_await pending.wait();
}

std::vector<DronePreset> myDronePresets() { return myDronePresets(myDroneIds().value(), dronePresetList().value()); }

// Destroys the old notifier: references obtained from dronePresetList before this call must not be
// used afterwards.
void resetDronePresetListForTesting() { state() = std::make_unique<DronePresetState>(); }

}  // namespace orvane::viewfinder
