#pragma once

#include <functional>
#include <memory>

#include "platform/core/listener_handle.h"
#include "viewfinder/page/viewfinder_configuration.h"

namespace orvane::viewfinder {

// The viewfinder's own operations that a new configuration may start. The
// scene loader provides them; each reads the configuration current when it runs.
struct ViewfinderSceneOperations {
  // Whether the viewfinder is still on screen.
  std::function<bool()> isShown;
  // Re-reads the scene inputs and runs a pending reload.
  std::function<void()> refreshInputs;
  // Stops the running scene load and leaves the busy modes.
  std::function<void()> finishBusyModes;
  // Restores the default layers and the configured view (heading, pitch,
  // focal length) without changing the scene source, and redraws.
  std::function<void()> resetViewKeepingSource;
  // Marks a scene reload as pending for the next frame; `modeChanged` when
  // the scene mode is what changed.
  std::function<void(bool modeChanged)> scheduleSceneReload;
  // Follows or stops following the live aircraft store as liveOverlays says.
  std::function<void()> applyLiveOverlayMode;
};

// The viewfinder's reaction to its parent's rebuilds: it compares each new
// configuration with the previous one and starts only the work the
// differences need. Steps "after the current frame" run after the next frame
// of platform::FrameScheduler and are dropped once this object is gone.
class ViewfinderConfigurationUpdate {
 public:
  // Starts listening to the first configuration's inputs notifier.
  ViewfinderConfigurationUpdate(ViewfinderConfiguration initial, ViewfinderSceneOperations operations);
  ~ViewfinderConfigurationUpdate();

  ViewfinderConfigurationUpdate(const ViewfinderConfigurationUpdate&) = delete;
  ViewfinderConfigurationUpdate& operator=(const ViewfinderConfigurationUpdate&) = delete;

  void configurationChanged(const ViewfinderConfiguration& next);

  const ViewfinderConfiguration& configuration() const { return state_->configuration; }

 private:
  // Shared with the deferred steps, which hold it weakly.
  struct State {
    ViewfinderConfiguration configuration;
    ViewfinderSceneOperations operations;
    platform::ListenerHandle inputsListener;
  };

  void listenToInputs();
  void afterFrame(std::function<void(State&)> step);

  std::shared_ptr<State> state_;
};

}  // namespace orvane::viewfinder
