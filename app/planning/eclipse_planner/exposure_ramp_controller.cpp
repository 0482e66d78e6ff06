/*
 * Keeps the state of one exposure ramp and tells listeners when it changes. Plain setters go
 * through assign, which stays silent for an equal value, while larger steps change several fields
 * and notify once at the end, so listeners see a finished state. Work in flight remembers the
 * generation it started in, and steps that make its result stale raise the number so that
 * isCurrentGeneration rejects it. Once disposed, the setters change nothing.
 */
#include "planning/eclipse_planner/exposure_ramp_controller.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "planning/eclipse_planner/sequence/core/framed_subject_priorities.h"
#include "platform/core/async.h"
#include "platform/core/log.h"

namespace orvane::planning {
namespace {

// Takes its own copy of the function, so the callable lives until the cancel ends even if the ramp
// is destroyed or its member replaced.
QCoro::Task<> cancelFeedbackLogged(std::function<QCoro::Task<>()> cancel) {
  try {
    co_await cancel();
  } catch (const std::exception& error) {
    platform::logLine(std::string("Exposure ramp: cancelling the camera's exposure feedback failed: ") + error.what());
  }
}

}  // namespace

void ExposureRampController::setPendingExposure(std::optional<CameraExposure> exposure) { assign(pending_, exposure); }

// Flips only the flag; generation, pending exposure and status stay as they are. A later
// setEnabled with the same value then returns early without its reset.
void ExposureRampController::setOn(bool on) { assign(on_, on); }

void ExposureRampController::setEnabled(bool on) {
  if (disposed_ || on == on_) return;
  on_ = on;
  ++generation_;
  pending_.reset();
  if (cancelCameraFeedback) platform::runDetached(cancelFeedbackLogged(cancelCameraFeedback));
  if (on) {
    meter.enabled = true;
    resetAdaptiveExposureStepper(meter);
    block_.reset();
    messageCode_.clear();
    status_ = ScheduleAutoExposureStatus::planned;
  } else {
    status_ = ScheduleAutoExposureStatus::disabled;
  }
  changed();
}

// NaN must be stopped here: it would pass through clamp and, never being equal to itself, notify
// on each call. A value of 4.5 is stored as 3.
void ExposureRampController::setCompensation(double ev) {
  if (!std::isfinite(ev)) return;
  assign(compensationEv_, std::clamp(ev, -3.0, 3.0));
}

// Leaves the status and the notification to the caller, which sets its own status and then calls
// changed() once.
void ExposureRampController::restartFeedback() {
  ++generation_;
  pending_.reset();
}

void ExposureRampController::setSubjectRegion(ProtectedSubject subject, SubjectRect region) {
  if (disposed_) return;
  userRegions_[subject] = region;
  // The old first-use time belongs to the old region; without it, meterTargetsFor times the new
  // one afresh.
  regionTimes_.erase(subject);
  restartFeedback();
  status_ = on_ ? ScheduleAutoExposureStatus::planned : ScheduleAutoExposureStatus::disabled;
  changed();
}

void ExposureRampController::applyExposurePriorities(const common::ExposurePrioritySet& priorities) {
  if (disposed_) return;
  const common::ExposurePrioritySet next = normalisedExposurePriorities(priorities);
  // The same members in another order are the same choice.
  const auto members = [](common::ExposurePrioritySet set) {
    std::sort(set.begin(), set.end());
    return set;
  };
  // Compared after normalising, so a raw set that reduces to the current members does not restart
  // the feedback.
  if (members(next) == members(priorities_)) return;
  priorities_ = next;
  restartFeedback();
  status_ = on_ ? ScheduleAutoExposureStatus::planned : ScheduleAutoExposureStatus::disabled;
  changed();
}

// Unlike the compensation, a value that is not finite is stored as 0 instead of being ignored.
void ExposureRampController::setSubjectFrameFraction(double fraction) {
  assign(subjectFrameFraction_, std::isfinite(fraction) ? std::clamp(fraction, 0.0, 1.0) : 0.0);
}

void ExposureRampController::cancelRampFeedback() {
  if (disposed_) return;
  restartFeedback();
  status_ = on_ ? ScheduleAutoExposureStatus::cancelled : ScheduleAutoExposureStatus::disabled;
  changed();
}

// The compensation, priorities and subject frame fraction survive, as do the on switch and the
// listeners.
void ExposureRampController::resetExposureRamp() {
  if (disposed_) return;
  restartFeedback();
  if (cancelCameraFeedback) platform::runDetached(cancelFeedbackLogged(cancelCameraFeedback));
  correctionEv_ = 0;
  resetAdaptiveExposureStepper(meter);
  lastMeterResult.reset();
  block_.reset();
  messageCode_.clear();
  lastPhoto_.clear();
  lastPhotoSize_.reset();
  measuredPhotoReturnMs_.reset();
  atExposureLimit_ = false;
  userRegions_.clear();
  regionTimes_.clear();
  status_ = on_ ? ScheduleAutoExposureStatus::planned : ScheduleAutoExposureStatus::disabled;
  changed();
}

void ExposureRampController::setLastPhoto(std::string jpeg, std::optional<QSize> size) {
  if (disposed_) return;
  lastPhoto_ = std::move(jpeg);
  lastPhotoSize_ = size;
  changed();
}

// Without a code the earlier message stays; an empty code clears it.
void ExposureRampController::showFeedbackStatus(ScheduleAutoExposureStatus status, std::optional<std::string> code) {
  if (disposed_) return;
  status_ = status;
  if (code) messageCode_ = std::move(*code);
  changed();
}

// Copies all four values before notifying, so the shown shift and status come from the same
// picture. A missing status text clears the message.
void ExposureRampController::takeMeterDecision() {
  if (disposed_) return;
  status_ = meter.status;
  messageCode_ = meter.statusText.value_or(std::string());
  block_ = meter.lastBlock;
  correctionEv_ = meter.loop.offset;
  changed();
}

// Not a pure query: regionTimes_ is updated with first-use times, and listeners are not told.
std::vector<std::pair<ProtectedSubject, SubjectRect>> ExposureRampController::meterTargetsFor(double frameSeconds) {
  return regionsInUseAt(userRegions_, regionTimes_, frameSeconds);
}

void ExposureRampController::setCorrectionEv(double ev) { assign(correctionEv_, ev); }

void ExposureRampController::setMeasuredPhotoReturnMs(int milliseconds) {
  // The explicit optional is needed because assign deduces one type from both arguments.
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
  // Set before the rest so that nothing below can notify; the listeners are dropped without a last
  // call.
  ramp.disposed_ = true;
  ramp.on_ = false;
  ++ramp.generation_;
  ramp.pending_.reset();
  if (ramp.cancelCameraFeedback) platform::runDetached(cancelFeedbackLogged(ramp.cancelCameraFeedback));
  ramp.listeners_.clear();
}

}  // namespace orvane::planning
