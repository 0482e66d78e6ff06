#include "camera/remote/focus_step_drive.h"

#include "camera/camera_driver.h"
#include "camera/connections/camera_connection_manager.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"

namespace orvane::camera {

// Shared with a running drain, which may outlive the drive.
struct FocusStepDrive::Core {
  CameraConnectionManager* manager;
  Hooks hooks;
  bool attached = true;
  FocusStepperState state;

  bool shown() const { return attached && (!hooks.shown || hooks.shown()); }
  void notify() const {
    if (attached && hooks.changed) hooks.changed();
  }
};

namespace {

bool isFocusRefusal(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const FocusDriveRefused&) {
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace

FocusStepDrive::FocusStepDrive(CameraConnectionManager& manager, Hooks hooks)
    : core_(std::make_shared<Core>(Core{&manager, std::move(hooks), true, {}})) {}

FocusStepDrive::~FocusStepDrive() {
  core_->attached = false;
  core_->hooks = {};
  core_->state.pendingSteps = 0;
}

const FocusStepperState& FocusStepDrive::state() const { return core_->state; }

void FocusStepDrive::tap(double x, std::optional<double> width) {
  if (const auto step = focusTapStep(x, width)) addGestureStep(*step);
}

void FocusStepDrive::dragUpdate(double delta) {
  for (int step : focusDragSteps(core_->state, delta)) addGestureStep(step);
}

void FocusStepDrive::dragEnd() {
  endFocusDrag(core_->state);
  core_->notify();
}

void FocusStepDrive::addGestureStep(int step) {
  addFocusGestureStep(core_->state, step);
  core_->notify();
  if (!core_->state.busy) platform::runDetached(drain(core_));
}

QCoro::Task<> FocusStepDrive::drain(std::shared_ptr<Core> core) {
  CameraConnectionManager& manager = *core->manager;
  FocusStepperState& state = core->state;
  while (const auto chunk = takeFocusChunk(state)) {
    const std::int64_t generation = manager.connectionGeneration();
    const CameraDriver* camera = manager.driver().get();
    std::exception_ptr failure;
    try {
      co_await manager.runWithConnectedCamera<void>([steps = *chunk](CameraDriver& driver) -> QCoro::Task<> {
        co_await requireCapability(driver, driver.focusControl(), "stepFocus").stepFocus(steps);
      });
    } catch (...) {
      failure = std::current_exception();
    }
    if (manager.connectionGeneration() != generation || manager.driver().get() != camera) {
      // Meant for a camera that is gone: neither its answer nor the steps
      // still pending apply to the one there now.
      state.pendingSteps = 0;
      state.busy = false;
      co_return;
    }
    if (!failure) {
      state.errorReported = false;
      if (state.unavailable && core->shown()) {
        state.unavailable = false;
        core->notify();
      }
    } else {
      platform::logLine("ridizu: focus step failed " + platform::describeError(failure));
      state.pendingSteps = 0;
      if (!core->shown()) {
        state.busy = false;
        co_return;
      }
      if (isFocusRefusal(failure)) {
        if (!state.unavailable) {
          state.unavailable = true;
          core->notify();
        }
      } else if (!state.errorReported) {
        state.errorReported = true;
        if (core->hooks.reportError) core->hooks.reportError(failure);
      }
    }
    state.busy = false;
    if (!core->shown()) co_return;
  }
}

}  // namespace orvane::camera
