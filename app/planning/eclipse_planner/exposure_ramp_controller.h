#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QSize>
#include <qcoro/qcorotask.h>

#include "base/date_time.h"
#include "common/settings/core/exposure_priorities.h"
#include "planning/exposure/core/adaptive_exposure_stepper.h"
#include "planning/exposure/core/camera_exposure.h"
#include "planning/exposure/core/exposure_feedback_loop.h"
#include "planning/exposure/core/frame_metering.h"
#include "platform/core/listener_handle.h"

namespace orvane::camera {
class CameraShootController;
}

namespace orvane::planning {

// What one arming of the photo feedback was for: the ramp's generation, the
// controller and its camera key and connection generation then, and the
// planned frame's time.
struct ArmedFeedbackPlan {
  int runGeneration = 0;
  const camera::CameraShootController* source = nullptr;
  std::string sourceKey;
  std::int64_t connectionGeneration = 0;
  base::DateTime frameTime;
};

// The exposure ramp of an eclipse sequence or a shoot sequence: the next
// exposure it will send and the generation that work in flight belongs to.
// UI loop only; listeners hear its changes until it is disposed.
class ExposureRampController {
 public:
  bool disposed() const { return disposed_; }
  int generation() const { return generation_; }
  const std::optional<CameraExposure>& pendingExposure() const { return pending_; }

  void setPendingExposure(std::optional<CameraExposure> exposure);

  // Whether photo-feedback auto exposure runs; off until switched on.
  bool on() const { return on_; }
  void setOn(bool on);
  // The EV the metered photos ask to take off each planned exposure.
  double correctionEv() const { return correctionEv_; }
  void setCorrectionEv(double ev);
  // The shift the card shows: the metered correction and the user's compensation.
  double currentShiftEv() const { return correctionEv_ + compensationEv_; }
  // How long a camera took to return a photo, ms; none until measured.
  const std::optional<int>& measuredPhotoReturnMs() const { return measuredPhotoReturnMs_; }
  void setMeasuredPhotoReturnMs(int milliseconds);
  // Whether the last strict correction found no legal exposure: the ramp is
  // at its range and ramping limit.
  bool atExposureLimit() const { return atExposureLimit_; }
  void setAtExposureLimit(bool atLimit);

  // The auto exposure card's switch: on resets the feedback to follow the
  // plan, either way a new generation drops work in flight and the camera's
  // own feedback fetch is cancelled without waiting.
  bool enabled() const { return on_; }
  void setEnabled(bool on);
  // What the auto exposure is doing, why it cannot correct further, and the
  // code of its last message.
  ScheduleAutoExposureStatus status() const { return status_; }
  const std::optional<ExposureBlock>& block() const { return block_; }
  const std::string& messageCode() const { return messageCode_; }
  // The user's brightness compensation, EV within -3..+3.
  double compensationEv() const { return compensationEv_; }
  // Ignores NaN and infinities; clamps to -3..+3.
  void setCompensation(double ev);
  // The regions the user marked on the test photo, and when each was first used (s).
  const std::map<ProtectedSubject, SubjectRect>& userRegions() const { return userRegions_; }
  const std::map<ProtectedSubject, double>& regionTimes() const { return regionTimes_; }
  // Stores a subject's region and starts the feedback over with it.
  void setSubjectRegion(ProtectedSubject subject, SubjectRect region);
  // What the metered photos are exposed for; {skyAndClouds} until set.
  const common::ExposurePrioritySet& priorities() const { return priorities_; }
  // Takes the priorities setting: none gives {skyAndClouds}, foreground
  // detail drops the silhouette. Other members than before start the
  // feedback over: a new generation, nothing pending, planned while enabled.
  void applyExposurePriorities(const common::ExposurePrioritySet& priorities);
  // The share of the frame the Sun's or Moon's disc covers at the lens's
  // focal length (0..1), which the metering weighs the subject by.
  double subjectFrameFraction() const { return subjectFrameFraction_; }
  void setSubjectFrameFraction(double fraction);
  // Drops the feedback in flight: cancelled while enabled.
  void cancelRampFeedback();
  // Starts the ramp over for another camera: a new generation, nothing
  // pending, the camera's feedback fetch cancelled without waiting, no
  // correction, block, message, photo, measured return time or marked
  // regions; planned while enabled.
  void resetExposureRamp();
  // Whether a photo is being prepared or read for metering.
  bool metering() const {
    return status_ == ScheduleAutoExposureStatus::preparingFeedback ||
           status_ == ScheduleAutoExposureStatus::readingFeedback;
  }
  // The last test photo (JPEG bytes, empty before the first) and its size as
  // metered, when known.
  const std::string& lastPhoto() const { return lastPhoto_; }
  const std::optional<QSize>& lastPhotoSize() const { return lastPhotoSize_; }
  void setLastPhoto(std::string jpeg, std::optional<QSize> size);

  // Work that started in an older generation drops its result.
  bool isCurrentGeneration(int generation) const { return !disposed_ && generation == generation_; }

  // Cancels the exposure feedback the camera runs itself; empty when the
  // ramp's camera has none. A failure is logged, never thrown.
  std::function<QCoro::Task<>()> cancelCameraFeedback;

  platform::ListenerHandle addListener(std::function<void()> listener);

  // --- the photo feedback of a run (schedule_auto_exposure_feedback.h) ------
  // A picture is being fetched and metered.
  bool feedbackBusy = false;
  // Set by arming, used by the next matching frame.
  std::optional<ArmedFeedbackPlan> armedFeedback;
  // The controller the feedback is using now.
  const camera::CameraShootController* feedbackSource = nullptr;
  // How long the last arming took, ms.
  std::int64_t armMs = 0;
  std::optional<FrameExposureAnalysis> lastMeterResult;
  // Meters the fetched pictures: its loop counts the missing signals, its
  // unreadable count is the feedbacks that gave nothing to meter.
  AdaptiveExposureStepper meter;
  // Shows what the feedback is doing; a code replaces messageCode.
  void showFeedbackStatus(ScheduleAutoExposureStatus status, std::optional<std::string> code = std::nullopt);
  // Takes the meter's status, message, block and offset after a metered picture.
  void takeMeterDecision();
  // The marked regions to meter a picture of `frameSeconds` (epoch seconds)
  // with: a region first used more than 15 minutes away is left out, the
  // others keep (or get) their first-use time.
  std::vector<std::pair<ProtectedSubject, SubjectRect>> meterTargetsFor(double frameSeconds);
  void notifyListeners() { changed(); }
  // Expires with the ramp, for work that outlives an await.
  std::weak_ptr<const void> lifetime() const { return lifetime_; }

 private:
  friend void disposeExposureRamp(ExposureRampController& ramp);
  void changed();
  // Sets a field and tells the listeners, unless disposed or unchanged.
  template <typename T>
  void assign(T& field, const T& value) {
    if (disposed_ || field == value) return;
    field = value;
    changed();
  }

  void restartFeedback();

  std::shared_ptr<const int> lifetime_ = std::make_shared<const int>(0);
  bool disposed_ = false;
  bool on_ = false;
  ScheduleAutoExposureStatus status_ = ScheduleAutoExposureStatus::disabled;
  std::optional<ExposureBlock> block_;
  std::string messageCode_;
  double compensationEv_ = 0;
  std::map<ProtectedSubject, SubjectRect> userRegions_;
  common::ExposurePrioritySet priorities_{common::TimelapseExposurePriority::skyAndClouds};
  double subjectFrameFraction_ = 0;
  std::map<ProtectedSubject, double> regionTimes_;
  double correctionEv_ = 0;
  std::string lastPhoto_;
  std::optional<QSize> lastPhotoSize_;
  std::optional<int> measuredPhotoReturnMs_;
  bool atExposureLimit_ = false;
  int generation_ = 0;
  std::optional<CameraExposure> pending_;
  platform::ListenerList<> listeners_;
};

// Ends the ramp: disposed and off, a new generation so late work is dropped, no
// pending exposure, the camera's own feedback cancelled without waiting, and
// no more listeners.
void disposeExposureRamp(ExposureRampController& ramp);

}  // namespace orvane::planning
