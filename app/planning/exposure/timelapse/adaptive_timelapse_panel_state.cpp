/*
 * Works out what blocks the test shot, derives the wide button and its action from that, and runs
 * the two camera operations as coroutines. Reads fill the readiness or the error, blocker() turns
 * these into a reason, and button() and buttonAction() follow from it, so no separate button state
 * has to be kept in step. changeCounter_ ties the two operations together: a read, a new subject
 * or new priorities raise it, and a pretest that finds it raised drops its result. The object must
 * be owned by a shared_ptr, because after each wait the coroutines reach it only through a weak
 * pointer.
 */
#include "planning/exposure/timelapse/adaptive_timelapse_panel_state.h"

#include <exception>

#include "platform/core/log.h"

namespace orvane::planning {

bool isAdaptiveBrandSupported(std::optional<camera::CameraBrand> brand) {
  return brand == camera::CameraBrand::sony || brand == camera::CameraBrand::canon ||
         brand == camera::CameraBrand::nikon;
}

// The order decides which reason the user sees when several apply. The brand comes before the
// exposure and focus checks, so nobody is asked to change settings on a body that would be refused
// anyway. Past the second check the readiness is known to be present, which the dereferences below
// rely on.
std::optional<PreparationBlocker> findPreparationBlocker(bool readingCamera, bool readFailed,
                                                         const std::optional<CameraExposureReadiness>& readiness,
                                                         std::optional<camera::CameraBrand> brand) {
  if (readingCamera) return PreparationBlocker::readingCamera;
  if (readFailed || !readiness) return PreparationBlocker::probeFailed;
  if (!isAdaptiveBrandSupported(brand)) return PreparationBlocker::unsupportedBrand;
  if (!readiness->currentExposure || !readiness->manualExposure) return PreparationBlocker::manualExposure;
  if (!readiness->manualFocus) return PreparationBlocker::manualFocus;
  if (readiness->jpegPhotoReturn) return std::nullopt;
  return PreparationBlocker::jpegUnavailable;
}

AdaptiveTimelapsePanelState::AdaptiveTimelapsePanelState(AdaptiveTimelapseCamera camera)
    : camera_(std::move(camera)) {}

std::optional<PreparationBlocker> AdaptiveTimelapsePanelState::blocker() const {
  return findPreparationBlocker(reading_, readError_.has_value(), readiness_, camera_.brand);
}

// A running pretest wins over every blocker, since a read may still be going on beside it. For
// example, with no blocker and a stored result the button offers a retake; once discardPretest
// drops that result, it offers the first test shot again.
PanelButton AdaptiveTimelapsePanelState::button() const {
  if (pretestRunning_) return PanelButton::takingTestShot;
  const std::optional<PreparationBlocker> blocking = blocker();
  if (!blocking) return pretestResult_ ? PanelButton::retakeAndCheck : PanelButton::testShotAndCheck;
  // In these two cases another read would not help: one is already under way, and the brand does
  // not change. The other blockers can be cleared on the camera, so the button offers to read it
  // again.
  if (*blocking == PreparationBlocker::readingCamera || *blocking == PreparationBlocker::unsupportedBrand)
    return PanelButton::pretestUnavailable;
  return PanelButton::checkCameraAgain;
}

PanelButtonAction AdaptiveTimelapsePanelState::buttonAction() const {
  switch (button()) {
    case PanelButton::testShotAndCheck:
    case PanelButton::retakeAndCheck:
      return PanelButtonAction::runPretest;
    case PanelButton::checkCameraAgain:
      return PanelButtonAction::readCameraAgain;
    case PanelButton::takingTestShot:
    case PanelButton::pretestUnavailable:
      return PanelButtonAction::none;
  }
  return PanelButtonAction::none;
}

QCoro::Task<> AdaptiveTimelapsePanelState::readCameraReadiness(bool confirm) {
  // The state may go with the sheet while the camera answers.
  std::weak_ptr<AdaptiveTimelapsePanelState> weak = weak_from_this();
  // Raised before the wait, so a pretest already in flight finds a different count when it returns
  // and drops its result.
  ++changeCounter_;
  // reading_ starts out true, so the first read has nothing to clear. A later one drops the old
  // error and result here, and the sheet shows the reading state at once.
  if (!reading_) {
    reading_ = true;
    readError_.reset();
    pretestResult_.reset();
  }
  changed();
  std::optional<CameraExposureReadiness> read;
  std::optional<std::string> failure;
  if (!camera_.readReadiness) {
    failure = "no camera connected";
  } else {
    // The copy lives in this coroutine's frame. The callable, and whatever it captured, thus
    // outlives the wait even if the state is destroyed meanwhile.
    auto operation = camera_.readReadiness;
    try {
      read = co_await operation();
    } catch (const std::exception& error) {
      failure = error.what();
    }
  }
  // From here on members are used only through self; this may already be gone.
  auto self = weak.lock();
  if (!self || !self->shown_) co_return;
  self->reading_ = false;
  // A failed read leaves the previous readiness_ in place, but readError_ makes the blocker
  // probeFailed, so the old values do not enable the pretest.
  if (failure) {
    platform::logLine("Auto exposure timelapse: reading the camera failed: " + *failure);
    self->readError_ = failure;
    self->changed();
    co_return;
  }
  self->readiness_ = read;
  self->readError_.reset();
  self->pretestResult_.reset();
  self->detailsShown_ = false;
  self->changed();
  if (confirm && self->onReadConfirmed) self->onReadConfirmed();
}

QCoro::Task<> AdaptiveTimelapsePanelState::runJpegPretest() {
  if (pretestRunning_) co_return;
  std::weak_ptr<AdaptiveTimelapsePanelState> weak = weak_from_this();
  // Remembered before the wait and compared after it, to tell whether the shot still answers the
  // current request.
  const std::int64_t startedAt = changeCounter_;
  pretestRunning_ = true;
  pretestResult_.reset();
  detailsShown_ = false;
  changed();
  JpegPretestResult result;  // captureFailed unless the camera answers
  if (camera_.takePretest) {
    auto operation = camera_.takePretest;
    try {
      // The sheet asks for no sun tolerance.
      result = co_await operation(AdaptiveJpegPretest{.priorities = priorities_, .sunTolerance = 0});
    } catch (const std::exception& error) {
      platform::logLine(std::string("Auto exposure timelapse: the pretest capture failed: ") + error.what());
      result = JpegPretestResult{};
    }
  }
  auto self = weak.lock();
  if (!self || !self->shown_) co_return;
  // Cleared before the counter is compared, so that a dropped result still frees the button for
  // the next shot.
  self->pretestRunning_ = false;
  if (self->changeCounter_ != startedAt) {
    // Subject or priorities changed meanwhile: the shot no longer answers them.
    self->changed();
    co_return;
  }
  self->pretestResult_ = std::move(result);
  self->changed();
  if (self->onResultShown) self->onResultShown();
}

// Does not notify: the callers store their new value first and then call changed() once, so
// listeners never see the old subject or priorities without their result.
void AdaptiveTimelapsePanelState::discardPretest() {
  ++changeCounter_;
  pretestResult_.reset();
  detailsShown_ = false;
}

void AdaptiveTimelapsePanelState::setSubject(TimelapseSubject subject) {
  if (subject == subject_) return;
  discardPretest();
  subject_ = subject;
  // The moon is added to the chosen priorities, not put in their place, and it stays when the
  // subject later changes to one without a moon.
  if (subject == TimelapseSubject::moonrise || subject == TimelapseSubject::moonset)
    priorities_.insert(TimelapseExposurePriority::moon);
  changed();
}

void AdaptiveTimelapsePanelState::setPriorities(std::set<TimelapseExposurePriority> priorities) {
  if (priorities == priorities_) return;
  discardPretest();
  priorities_ = std::move(priorities);
  changed();
}

void AdaptiveTimelapsePanelState::toggleDetails() {
  detailsShown_ = !detailsShown_;
  changed();
}

void AdaptiveTimelapsePanelState::toggleRangesEditor() {
  rangesEditorOpen_ = !rangesEditorOpen_;
  changed();
}

void AdaptiveTimelapsePanelState::close() { shown_ = false; }

}  // namespace orvane::planning
