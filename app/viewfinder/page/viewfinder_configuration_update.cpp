/*
 * Compares each new configuration with the stored one and starts only the scene operations the
 * differences call for. View resets and reload requests go out at once, while input refreshes,
 * leaving busy modes and live-overlay changes wait for a post-frame step. Listeners and steps hold
 * the state weakly, so neither keeps it alive.
 */
#include "viewfinder/page/viewfinder_configuration_update.h"

#include <utility>

#include "platform/core/frame_scheduler.h"
#include "viewfinder/page/core/same_geo_point.h"

namespace orvane::viewfinder {

ViewfinderConfigurationUpdate::ViewfinderConfigurationUpdate(ViewfinderConfiguration initial,
                                                             ViewfinderSceneOperations operations)
    : state_(std::make_shared<State>(State{std::move(initial), std::move(operations), {}})) {
  listenToInputs();
}

ViewfinderConfigurationUpdate::~ViewfinderConfigurationUpdate() = default;

void ViewfinderConfigurationUpdate::listenToInputs() {
  // The old registration goes first, so a null notifier leaves no listener behind.
  state_->inputsListener.remove();
  platform::Listenable* notifier = state_->configuration.inputsNotifier;
  if (notifier == nullptr) return;
  std::weak_ptr<State> weak = state_;
  state_->inputsListener = notifier->addListener([weak] {
    if (const auto state = weak.lock()) state->operations.refreshInputs();
  });
}

void ViewfinderConfigurationUpdate::afterFrame(std::function<void(State&)> step) {
  std::weak_ptr<State> weak = state_;
  auto& frames = platform::FrameScheduler::instance();
  frames.addPostFrameCallback([weak, step = std::move(step)] {
    if (const auto state = weak.lock(); state && state->operations.isShown()) step(*state);
  });
  // A post-frame step needs a frame to follow; a rebuild outside a frame asks for one.
  frames.scheduleFrame();
}

void ViewfinderConfigurationUpdate::configurationChanged(const ViewfinderConfiguration& next) {
  // Stored before any operation starts, because operations read the current configuration.
  const ViewfinderConfiguration previous = std::exchange(state_->configuration, next);

  if (previous.inputsNotifier != next.inputsNotifier) {
    listenToInputs();
    afterFrame([](State& state) { state.operations.refreshInputs(); });
  }

  if (!previous.endBusyModes && next.endBusyModes) {
    afterFrame([](State& state) {
      // Checked again because a later rebuild may have withdrawn the request before the frame.
      if (state.configuration.endBusyModes) state.operations.finishBusyModes();
    });
  }

  const bool modeChanged = previous.sceneMode != next.sceneMode;
  // At an unchanged point and mode, a heading going from 90 to 120 resets the view; if the point
  // moved too, only the reload is scheduled.
  if (!modeChanged && sameGeoPoint(previous.location, next.location)) {
    if (previous.initialHeading != next.initialHeading || previous.initialPitch != next.initialPitch ||
        previous.focalLength != next.focalLength) {
      state_->operations.resetViewKeepingSource();
    }
  } else {
    state_->operations.scheduleSceneReload(modeChanged);
  }

  if (previous.liveOverlays != next.liveOverlays) {
    afterFrame([](State& state) { state.operations.applyLiveOverlayMode(); });
  }
}

}  // namespace orvane::viewfinder
