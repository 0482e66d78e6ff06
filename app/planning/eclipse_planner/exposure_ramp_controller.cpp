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

void ExposureRampController::setPendingExposure(std::optional<CameraExposure> exposure) {
  if (disposed_ || pending_ == exposure) return;
  pending_ = exposure;
  changed();
}

void ExposureRampController::setOn(bool on) {
  if (disposed_ || on_ == on) return;
  on_ = on;
  changed();
}

void ExposureRampController::setCorrectionEv(double ev) {
  if (disposed_ || correctionEv_ == ev) return;
  correctionEv_ = ev;
  changed();
}

void ExposureRampController::setMeasuredPhotoReturnMs(int milliseconds) {
  if (disposed_ || measuredPhotoReturnMs_ == milliseconds) return;
  measuredPhotoReturnMs_ = milliseconds;
  changed();
}

void ExposureRampController::setAtExposureLimit(bool atLimit) {
  if (disposed_ || atExposureLimit_ == atLimit) return;
  atExposureLimit_ = atLimit;
  changed();
}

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
