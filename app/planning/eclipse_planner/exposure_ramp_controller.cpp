#include "planning/eclipse_planner/exposure_ramp_controller.h"

#include <exception>
#include <string>

#include "platform/core/async.h"
#include "platform/core/log.h"

namespace orvane::planning {
namespace {

QCoro::Task<> cancelFeedbackLogged(std::function<QCoro::Task<>()> cancel) {
  try {
    co_await cancel();
  } catch (const std::exception& error) {
    platform::logLine(std::string("Exposure ramp: cancelling the camera's exposure feedback failed: ") + error.what());
  }
}

}  // namespace

void ExposureRampController::setPendingExposure(std::optional<CameraExposure> exposure) { assign(pending_, exposure); }

void ExposureRampController::setOn(bool on) { assign(on_, on); }

void ExposureRampController::setCorrectionEv(double ev) { assign(correctionEv_, ev); }

void ExposureRampController::setMeasuredPhotoReturnMs(int milliseconds) {
  assign(measuredPhotoReturnMs_, std::optional<int>(milliseconds));
}

void ExposureRampController::setAtExposureLimit(bool atLimit) { assign(atExposureLimit_, atLimit); }

platform::ListenerHandle ExposureRampController::addListener(std::function<void()> listener) {
  return listeners_.add(std::move(listener));
}

void ExposureRampController::changed() {
  if (!disposed_) listeners_.notify();
}

void disposeExposureRamp(ExposureRampController& ramp) {
  ramp.disposed_ = true;
  ramp.on_ = false;
  ++ramp.generation_;
  ramp.pending_.reset();
  if (ramp.cancelCameraFeedback) platform::runDetached(cancelFeedbackLogged(ramp.cancelCameraFeedback));
  ramp.listeners_.clear();
}

}  // namespace orvane::planning
