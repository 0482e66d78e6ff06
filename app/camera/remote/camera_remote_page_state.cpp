/*
 * Holds the state behind a camera page and turns its actions into calls on the connection manager
 * and the capture runs. Changes come back through the listeners set up in initPage, are folded
 * into the fields and go out to the page's own listeners through notify, which falls silent after
 * disposePage. Saved, quick and virtual-rig attempts guard each other through attemptRunning.
 * Coroutines that touch members after a co_await copy alive_ first and test the copy on resuming,
 * because the page may have been destroyed while they were suspended.
 */
#include "camera/remote/camera_remote_page_state.h"

#include <algorithm>
#include <chrono>
#include <exception>

#include "camera/ble/bluetooth_permission.h"
#include "camera/camera_driver.h"
#include "camera/camera_error.h"
#include "camera/capture/capture_run_controller.h"
#include "camera/capture/core/interval_shoot_phase.h"
#include "camera/capture/manual_interval.h"
#include "camera/connections/saved_camera_store.h"
#include "camera/drivers/virtual_camera.h"
#include "camera/drivers/virtual_rig.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"

namespace orvane::camera {

namespace {

// The wait between ending a session and connecting again in a forced reconnect.
constexpr std::chrono::milliseconds kReconnectPause{2500};

// Stores `list` when it is not empty and differs; an empty report keeps the old list.
void takeChoices(std::vector<std::int64_t>& stored, const std::vector<std::int64_t>& reported) {
  if (!reported.empty() && reported != stored) stored = reported;
}

// The camera's value when it is one of the choices, else the shown one; then
// reconciled with what the user dialled.
std::optional<std::int64_t> shownValue(std::optional<std::int64_t> reported, const std::vector<std::int64_t>& choices,
                                       std::optional<std::int64_t> shown, PendingCameraValue& pending) {
  // With choices 100, 200 and 400 and 200 shown, a reported 250 is not offered, so 200 is passed
  // on. While the choices are empty no report is accepted.
  const bool offered = reported && std::find(choices.begin(), choices.end(), *reported) != choices.end();
  return reconcilePendingValue(pending, offered ? reported : shown);
}

}  // namespace

std::optional<std::int64_t> reconcilePendingValue(PendingCameraValue& pending, std::optional<std::int64_t> reported) {
  if (!pending.value) return reported;
  // With 400 dialled, a report of 200 still gives 400, and a report of 400 ends the wait. An
  // absent report never equals a dialled value, so it keeps the wait going.
  if (pending.value == reported) {
    pending.timer.reset();
    pending.value.reset();
    return reported;
  }
  return pending.value;
}

// manager_ is initialised from services_, so services_ must stay declared before it in the class.
CameraRemotePageState::CameraRemotePageState(CameraRemotePageServices services)
    : services_(std::move(services)),
      manager_(services_.manager != nullptr ? services_.manager : &CameraConnectionManager::instance()) {
  // Filled in here so that clock() and the waits below can dereference the pointer without a test.
  if (services_.clock == nullptr) services_.clock = &loopCameraClock();
}

// The flag is cleared first. Suspended coroutines share ownership of it, so they can still read it
// once the page itself is gone.
CameraRemotePageState::~CameraRemotePageState() {
  *alive_ = false;
  if (!disposed_) disposePage();
}

void CameraRemotePageState::initPage(bool openOnLiveView) {
  initialised_ = true;
  // The connect panel is the default, and it gives way here only when there is a live camera to
  // show in its place.
  if (openOnLiveView && manager_->linkState() == CameraLinkState::connected && manager_->driver()) {
    showConnectPanel_ = false;
  }
  managerListening_ = manager_->addListener([this] { onManagerChanged(); });
  if (services_.captureRuns) {
    runListening_ = services_.captureRuns->addListener([this] { onCaptureRunChanged(); });
    // Takes the current count as the baseline, so shots fired before the page opened do not flash.
    lastRunCounter_ = services_.captureRuns->triggersFired;
  }
  // The listeners tell of later changes only, so the status the manager already has is read once
  // here.
  synchroniseWithCamera();
  // The saved list loads by its own rules; a failure leaves the page usable.
  platform::runDetached([]() -> QCoro::Task<> {
    // The lambda captures nothing, so this task does not depend on the page and may finish after
    // it has closed.
    try {
      co_await loadSavedCameras();
    } catch (const std::exception& error) {
      platform::logLine(std::string("ridizu: saved cameras not loaded: ") + error.what());
    }
  }());
  loadIntervalSettings();
}

void CameraRemotePageState::disposePage() {
  disposed_ = true;
  managerListening_ = {};
  runListening_ = {};
  // The timer callbacks capture this page, so they are dropped together with the listeners.
  for (PendingCameraValue* pending : {&isoPending_, &aperturePending_, &shutterPending_}) pending->timer.reset();
  dropLiveFrameWaiter();
}

void CameraRemotePageState::loadIntervalSettings() {
  intervalPrefs_.load();
  if (disposed_) return;
  CaptureSchedule settings;
  // A key that was never stored falls back to its default: no delay, a 5 second gap, no hold and
  // 50 frames.
  settings.startDelaySeconds = intervalPrefs_.getInt("delay").value_or(0);
  double gap = intervalPrefs_.getDouble("interval").value_or(5.0);
  // A sub-second gap from an older version reads as none.
  if (gap > 0 && gap < 1) gap = 0;
  // A stored 0.5 has become 0 by now, while 1.0 is kept as it is.
  settings.gapSeconds = gap;
  settings.exposureSeconds = intervalPrefs_.getInt("hold").value_or(0);
  settings.frameCount = intervalPrefs_.getInt("shots").value_or(50);
  // The whole schedule is replaced, so fields that are not read from the settings return to their
  // defaults.
  intervalSettings_ = settings;
  notify();
}

bool CameraRemotePageState::showsLiveCamera() const {
  return !showConnectPanel_ && manager_->linkState() == CameraLinkState::connected && manager_->driver() != nullptr;
}

std::optional<std::string> CameraRemotePageState::connectedSavedId() const {
  if (manager_->linkState() != CameraLinkState::connected || !manager_->driver()) return std::nullopt;
  return manager_->activeSavedCameraId();
}

std::shared_ptr<CameraDriver> CameraRemotePageState::connectedCamera() const {
  // Gives null whenever the link is not connected, even if the manager still has a driver.
  return manager_->linkState() == CameraLinkState::connected ? manager_->driver() : nullptr;
}

void CameraRemotePageState::showConnectPanel(bool show) {
  if (showConnectPanel_ == show) return;
  showConnectPanel_ = show;
  notify();
}

void CameraRemotePageState::onManagerChanged() {
  if (!shown()) return;
  // The text is copied because the manager is told to forget it at the end of this method.
  const std::optional<std::string> failure = manager_->lastConnectionError();
  if (failure) connectionError_ = failure;
  if (manager_->linkState() == CameraLinkState::disconnected) {
    // Without a camera there is nothing to offer, and clearing also keeps these lists from being
    // shown for the next camera, since an empty report would not replace them.
    isoChoices_.clear();
    apertureChoices_.clear();
    shutterChoices_.clear();
    isoValue_.reset();
    apertureValue_.reset();
    shutterValue_.reset();
  } else {
    synchroniseWithCamera();
  }
  // Listeners run before the message is shown, so they already see connectionError_ and the new
  // values.
  notify();
  if (failure) {
    // Shown once: the manager forgets it now.
    if (services_.showConnectionError)
      services_.showConnectionError(cameraErrorText(*failure, errorContext()), *failure);
    manager_->takeLastConnectionError();
  }
}

void CameraRemotePageState::synchroniseWithCamera() {
  const std::optional<CameraStatus> status = manager_->latestCameraStatus();
  if (!status) return;
  // The choices are taken before the values, because shownValue checks each reported value against
  // the list just stored.
  takeChoices(isoChoices_, status->isoChoices);
  takeChoices(apertureChoices_, status->apertureChoices);
  takeChoices(shutterChoices_, status->shutterChoices);
  isoValue_ = shownValue(status->iso, isoChoices_, isoValue_, isoPending_);
  apertureValue_ = shownValue(status->aperture, apertureChoices_, apertureValue_, aperturePending_);
  shutterValue_ = shownValue(status->shutter, shutterChoices_, shutterValue_, shutterPending_);
}

void CameraRemotePageState::onCaptureRunChanged() {
  if (!shown() || !services_.captureRuns) return;
  CaptureRunController& run = *services_.captureRuns;
  // A counter going from 3 to 0 for a new run moves the baseline without a flash, and 0 to 1 then
  // flashes.
  if (run.triggersFired != lastRunCounter_) {
    lastRunCounter_ = run.triggersFired;
    if (lastRunCounter_ != 0) ++flashes_;
  }
  notify();
  const bool active = run.phase == IntervalShootPhase::waiting || run.phase == IntervalShootPhase::firing ||
                      run.phase == IntervalShootPhase::gap;
  // A summary is shown when the run is no longer active, has at least one frame done and differs
  // from the last one shown. One without frames falls through to the branches below.
  if (run.summary && !active && run.summary->framesDone >= 1 && run.summary != lastRunSummary_) {
    // Stored before the calls below, so a notification arriving during them finds this summary
    // already seen. The sheet is given the page's copy, whatever acknowledging does to the run.
    lastRunSummary_ = run.summary;
    acknowledgeCaptureRunFinished(run);
    if (services_.showRunSummary) services_.showRunSummary(*lastRunSummary_);
  } else if (run.phase != IntervalShootPhase::finished) {
    // The run may notify many times with the same error still set, so it is shown once until the
    // text changes or startIntervalShooting clears the record.
    if (run.lastError && run.lastError != lastRunError_) {
      lastRunError_ = run.lastError;
      if (services_.showRunError) services_.showRunError(*lastRunError_);
    }
  } else {
    // The run finished with no new summary to show, so it is acknowledged silently.
    acknowledgeCaptureRunFinished(run);
  }
}

std::optional<CameraErrorText> CameraRemotePageState::connectionErrorText() const {
  if (!connectionError_) return std::nullopt;
  return cameraErrorText(*connectionError_, errorContext());
}

CameraErrorContext CameraRemotePageState::errorContext() const {
  CameraErrorContext context;
  // Attempts leave attemptCamera_ set when they end, so an error arriving later is still worded
  // for that camera's link and brand.
  if (attemptCamera_) {
    context.attemptLink = attemptCamera_->link;
    context.attemptBrand = attemptCamera_->brand;
  }
  return context;
}

void CameraRemotePageState::reportEscapedFailure(const std::string& what, const std::string& error) {
  // Logged before the check below, so a failure that arrives after the page has closed still
  // leaves a trace.
  platform::logLine("ridizu: " + what + " escaped the service: " + error);
  if (!shown()) return;
  connectionError_ = error;
  notify();
  if (services_.showConnectionError) services_.showConnectionError(cameraErrorText(error, errorContext()), error);
}

QCoro::Task<> CameraRemotePageState::connectSavedFromPage(SavedCamera camera, bool forceReconnect) {
  // Tested and then claimed through connectingLabel_ with no suspension in between, so two calls
  // cannot both get past it.
  if (attemptRunning()) co_return;
  const std::shared_ptr<bool> alive = alive_;
  // The camera is already connected, so it is enough to bring its live view back.
  if (!forceReconnect && connectedSavedId() == camera.id) {
    showConnectPanel(false);
    co_return;
  }
  connectingLabel_ = camera.model;
  connectingId_ = camera.id;
  attemptCamera_ = camera;
  // Cleared so that an error found after the connection can only have been set since this attempt
  // began.
  connectionError_.reset();
  notify();
  std::optional<std::string> failure;
  try {
    // Just the camera connected now is ended and waited for. For another camera the manager is
    // asked to connect directly.
    if (forceReconnect && connectedSavedId() == camera.id) {
      co_await manager_->disconnectCameraSession();
      co_await services_.clock->wait(kReconnectPause);
    }
    const bool connected = co_await manager_->connectSavedCamera(camera);
    // The manager's listener may have set connectionError_ during the wait, and such an attempt is
    // not recorded as a success. The alive test comes first because connectionError_ is a member.
    if (*alive && connected && !connectionError_) {
      co_await recordSuccessfulConnection(*manager_, camera);
      // Tested again because recording the connection suspended once more.
      if (*alive && shown()) {
        connectionError_.reset();
        showConnectPanel_ = false;
      }
    }
  } catch (const std::exception& error) {
    failure = error.what();
  }
  if (!*alive) co_return;
  if (failure) reportEscapedFailure("connection attempt", *failure);
  if (shown()) {
    // Clearing the label is what lets the next attempt past attemptRunning.
    connectingLabel_.reset();
    connectingId_.reset();
    notify();
  }
}

QCoro::Task<> CameraRemotePageState::addCamera() {
  if (addFlowBusy_) co_return;
  addFlowBusy_ = true;
  const std::shared_ptr<bool> alive = alive_;
  // Cleared on every path, a failure included (which goes on to the caller).
  struct ClearBusy {
    CameraRemotePageState* state;
    std::shared_ptr<bool> alive;
    // The struct has its own share of the alive flag, so it can run after the page is destroyed
    // and then leaves the state untouched.
    ~ClearBusy() {
      if (*alive) state->addFlowBusy_ = false;
    }
  } clear{this, alive};
  const bool permitted = co_await ensureBluetoothPermission();
  if (!*alive) co_return;
  if (!permitted) {
    if (shown() && services_.showBlePermissionNeeded) services_.showBlePermissionNeeded();
    co_return;
  }
  if (!shown() || !services_.findCameraToAdd) co_return;
  const std::optional<DiscoveredCamera> found = co_await services_.findCameraToAdd();
  if (!*alive || !found) co_return;
  if (found->brand == CameraBrand::nikon && found->link == CameraLink::ble) {
    // Stays false when no pairing guide is installed, so such a camera is neither saved nor
    // connected.
    bool confirmed = false;
    if (services_.confirmNikonRemotePairing) confirmed = co_await services_.confirmNikonRemotePairing();
    if (!*alive || !confirmed || !shown()) co_return;
  }
  // The entry the store returns is used from here on, since its id is what gets compared with the
  // connected camera.
  const SavedCamera stored = co_await rememberDiscoveredCamera(savedCameraFromDiscovered(*found));
  if (!*alive) co_return;
  // Forced, so if this entry is the one connected now, its session is ended and reopened after the
  // pause. The add flow counts as busy until this attempt ends.
  co_await connectSavedFromPage(stored, true);
}

QCoro::Task<> CameraRemotePageState::quickConnectSaved(SavedCamera camera) {
  if (attemptRunning()) co_return;
  const std::shared_ptr<bool> alive = alive_;
  // Marks the attempt by id alone. Unlike connectSavedFromPage, this path sets no label and leaves
  // showConnectPanel_ as it was.
  quickConnectingId_ = camera.id;
  attemptCamera_ = camera;
  connectionError_.reset();
  notify();
  std::optional<std::string> failure;
  try {
    const bool connected = co_await manager_->connectSavedCamera(camera);
    if (*alive && connected && !connectionError_) co_await recordSuccessfulConnection(*manager_, camera);
  } catch (const std::exception& error) {
    failure = error.what();
  }
  if (!*alive) co_return;
  if (failure) reportEscapedFailure("quick connection", *failure);
  if (shown()) {
    quickConnectingId_.reset();
    notify();
  }
}

QCoro::Task<> CameraRemotePageState::chooseHardwareKind() {
  if (!services_.chooseHardwareKind || !shown()) co_return;
  const std::shared_ptr<bool> alive = alive_;
  const std::optional<HardwareKind> kind = co_await services_.chooseHardwareKind(staffCheck());
  if (!*alive || !shown() || !kind) co_return;
  if (*kind == HardwareKind::virtualRig) {
    co_await startVirtualRig();
  } else if (services_.openHardware) {
    co_await services_.openHardware(*kind);
  }
}

std::optional<bool> CameraRemotePageState::staffCheck() const {
  // No check and a check answering no must stay distinct: without a check staffToolsEnabled gives
  // false, but virtualRigOffered gives true.
  if (!services_.staffToolsEnabled) return std::nullopt;
  return services_.staffToolsEnabled();
}

QCoro::Task<> CameraRemotePageState::startVirtualRig() {
  if (attemptRunning() || !virtualRigOffered() || !services_.virtualCamera) co_return;
  const std::shared_ptr<bool> alive = alive_;
  connectingLabel_ = services_.virtualCameraName;
  notify();
  // Held until the label has been cleared, then rethrown, so the caller gets the failure and the
  // page does not stay in the connecting state.
  std::exception_ptr failure;
  try {
    // The manager is first asked to use a virtual camera itself. A new rig is built only when it
    // answers no.
    if (co_await manager_->useVirtualCamera()) {
      if (*alive) showConnectPanel_ = false;
    } else if (*alive && virtualRigOffered()) {
      // The staff check has just been asked a second time, since its answer may have changed
      // during the wait.
      auto rig = std::make_shared<VirtualRig>();
      co_await manager_->connectWithDriver(services_.virtualCamera(rig), CameraLink::usb);
      if (!*alive || !shown()) co_return;
      // Another connection may have taken over meanwhile, so success means that the driver now in
      // place runs on this very rig, compared by address. A null driver casts to null and counts
      // as failed.
      auto* camera = dynamic_cast<VirtualCamera*>(manager_->driver().get());
      if (manager_->linkState() == CameraLinkState::connected && camera != nullptr && &camera->rig() == rig.get()) {
        showConnectPanel_ = false;
      } else if (services_.showVirtualRigFailed) {
        services_.showVirtualRigFailed();
      }
    }
  } catch (...) {
    failure = std::current_exception();
  }
  if (*alive && shown()) {
    connectingLabel_.reset();
    notify();
  }
  if (failure) std::rethrow_exception(failure);
}

QCoro::Task<> CameraRemotePageState::disconnectCamera() {
  if (disconnecting_) co_return;
  const std::shared_ptr<bool> alive = alive_;
  disconnecting_ = true;
  notify();
  std::exception_ptr failure;
  try {
    co_await manager_->disconnectCameraSession();
  } catch (...) {
    failure = std::current_exception();
  }
  if (!*alive) co_return;
  // A failed disconnect is reported, yet the page still moves to the connect panel and the button
  // is released.
  if (failure) reportActionFailure(failure);
  if (!shown()) co_return;
  disconnecting_ = false;
  showConnectPanel_ = true;
  notify();
}

QCoro::Task<> CameraRemotePageState::pressShutter() {
  // The flash is counted before the camera answers. No member is touched after the wait, so no
  // alive copy is needed.
  ++flashes_;
  notify();
  try {
    co_await manager_->shoot();
  } catch (const std::exception& error) {
    platform::logLine(std::string("ridizu: shutter error ") + error.what());
  }
}

bool CameraRemotePageState::startIntervalShooting() {
  if (!services_.captureRuns || manager_->linkState() != CameraLinkState::connected || !manager_->driver()) {
    return false;
  }
  // A repeated error of the new run is shown again.
  lastRunError_.reset();
  try {
    // Runs the schedule as it stands in memory, including the parts that are not stored in the
    // settings.
    startManualInterval(*manager_, services_.captureRuns, intervalSettings_);
    return true;
  } catch (const common::HardwareLeaseError&) {
    // Another component holds the camera's hardware key.
    if (shown() && services_.showHardwareBusy) services_.showHardwareBusy();
  } catch (const CameraError& error) {
    // Errors of other kinds go on to the caller, and only state refusals are turned into a message
    // here.
    if (error.kind() != CameraErrorKind::state) throw;
    // Compared by content. This exact text selects the busy message, and another state refusal is
    // shown as a failed action.
    if (std::string_view(error.what()) == "camera_busy") {
      if (shown() && services_.showHardwareBusy) services_.showHardwareBusy();
    } else {
      reportActionFailure(std::current_exception());
    }
  }
  return false;
}

QCoro::Task<> CameraRemotePageState::runCameraAction(std::function<QCoro::Task<>()> action) {
  const std::shared_ptr<bool> alive = alive_;
  std::exception_ptr failure;
  try {
    // The action is a by-value parameter, so it and its captures live in this coroutine until the
    // command has finished.
    co_await action();
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure && *alive) reportActionFailure(failure);
}

void CameraRemotePageState::reportActionFailure(std::exception_ptr error) const {
  // Logged in every case, while the message needs the page to be shown.
  platform::logLine("ridizu: action failed " + platform::describeError(error));
  if (shown() && services_.showActionFailed) services_.showActionFailed(error);
}

void CameraRemotePageState::storeIntervalSchedule(const CaptureSchedule& schedule) {
  intervalSettings_ = schedule;
  // The keys and types must match those in loadIntervalSettings. A gap of 0.5 is used as it is for
  // now but reads back as 0 at the next load.
  intervalPrefs_.setInt("delay", schedule.startDelaySeconds);
  intervalPrefs_.setDouble("interval", schedule.gapSeconds);
  intervalPrefs_.setInt("hold", schedule.exposureSeconds);
  intervalPrefs_.setInt("shots", schedule.frameCount);
  notify();
}

QCoro::Task<> CameraRemotePageState::chooseExposureValue(ExposureAxis axis, std::int64_t code) {
  // disposePage has already dropped the timers, so no new one may be started after it.
  if (disposed_) co_return;
  // These point at the members of the chosen axis, ISO unless changed below, so the timer callback
  // can be the same for all three.
  PendingCameraValue* pending = &isoPending_;
  std::optional<std::int64_t>* shown = &isoValue_;
  if (axis == ExposureAxis::aperture) {
    pending = &aperturePending_;
    shown = &apertureValue_;
  } else if (axis == ExposureAxis::shutter) {
    pending = &shutterPending_;
    shown = &shutterValue_;
  }
  *shown = code;
  // With 200 shown and 800 dialled, reports of 200 keep showing 800. A report of 800 ends the
  // hold, otherwise the page falls back to 200 after 3000 ms.
  pending->value = code;
  // The expired timer stays until the next choice or confirmation replaces
  // it: it must not be destroyed inside its own tick.
  pending->timer = services_.clock->start(kPendingHold, false, [this, pending, shown] {
    // Emptied before the synchronising below: reconcilePendingValue then returns at its first test
    // and does not destroy the timer that is running.
    pending->value.reset();
    // Back to what the camera reports, nothing without a report.
    if (manager_->latestCameraStatus()) {
      synchroniseWithCamera();
    } else {
      shown->reset();
    }
    notify();
  });
  // Listeners see the dialled value before the write starts, so the wheel does not wait for the
  // camera.
  notify();
  // A failed write goes to the caller and leaves the pending value alone. The running timer then
  // brings the reported value back.
  switch (axis) {
    case ExposureAxis::iso:
      co_await manager_->setIso(code);
      break;
    case ExposureAxis::aperture:
      co_await manager_->setAperture(code);
      break;
    case ExposureAxis::shutter:
      co_await manager_->setShutterSpeed(code);
      break;
  }
}

void CameraRemotePageState::setDockPanels(DockPanels panels) {
  // Setting the same panels again is not a change, so listeners are not called. The other dock
  // methods rely on this too.
  if (dockPanels_ == panels) return;
  dockPanels_ = panels;
  notify();
}

void CameraRemotePageState::toggleWheelPanel(WheelPanel panel) { setDockPanels(toggledWheelPanel(dockPanels_, panel)); }

// The flags not named here take their defaults, which closes the other panels.
void CameraRemotePageState::openVideoPanel() { setDockPanels({.videoOpen = true}); }

void CameraRemotePageState::dockBack() {
  const DockBackResult after = dockAfterBack(dockPanels_, exposureExpanded_);
  if (after.exposureExpanded != exposureExpanded_) {
    // Told separately from the panels, so when both change, listeners run twice and the first time
    // still see the old panels.
    exposureExpanded_ = after.exposureExpanded;
    notify();
  }
  setDockPanels(after.panels);
}

void CameraRemotePageState::notify() {
  // The one gate for outgoing changes, so methods that finish late can call it without testing
  // whether the page has closed.
  if (!disposed_) listeners_.notify();
}

platform::ListenerHandle CameraRemotePageState::addListener(std::function<void()> listener) {
  return listeners_.add(std::move(listener));
}

}  // namespace orvane::camera
