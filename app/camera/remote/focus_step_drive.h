#pragma once

#include <qcoro/qcorotask.h>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

#include "camera/remote/core/focus_stepper_state.h"

namespace orvane::camera {

class CameraConnectionManager;

// Moves the lens focus of the manager's current camera by the steps the
// focus strip's gestures gather: one step command at a time, each taking
// 7, 3 or 1 of the pending steps; steps added meanwhile go with the next.
// A failure drops the pending steps; a refusal of the body marks the strip
// unavailable, any other failure is reported once until a step succeeds.
// When the camera or its connection generation changed during a step, its
// result is dropped with the pending steps. UI loop only.
class FocusStepDrive {
 public:
  struct Hooks {
    // The state changed in a way the strip shows.
    std::function<void()> changed;
    // A failure to report (once until the next success).
    std::function<void(std::exception_ptr)> reportError;
    // Whether the strip is still shown; none counts as shown.
    std::function<bool()> shown;
  };

  FocusStepDrive(CameraConnectionManager& manager, Hooks hooks);
  // A step in flight finishes without the hooks; nothing more is sent.
  ~FocusStepDrive();
  FocusStepDrive(const FocusStepDrive&) = delete;
  FocusStepDrive& operator=(const FocusStepDrive&) = delete;

  const FocusStepperState& state() const;

  // A tap at `x` on a strip `width` wide.
  void tap(double x, std::optional<double> width);
  // A horizontal drag update of `delta` pixels.
  void dragUpdate(double delta);
  // A drag ended or was cancelled.
  void dragEnd();
  // Adds a gesture step and starts the drain unless a step is running.
  void addGestureStep(int step);

 private:
  struct Core;
  static QCoro::Task<> drain(std::shared_ptr<Core> core);

  std::shared_ptr<Core> core_;
};

}  // namespace orvane::camera
