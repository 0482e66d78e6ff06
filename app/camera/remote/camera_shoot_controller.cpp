/*
 * Drives the connected camera through a capture run: it claims the camera with a lease, writes
 * exposures, presses and releases the shutter, and keeps the run's frame log and timing
 * statistics. beginRun takes the lease and fixes the run's camera; the operations in between hand
 * that lease to the connection manager; endRun settles the open frame entries and gives the claim
 * back. Exposures arrive as ISO, f-number and seconds and are matched to raw codes the body offers
 * before they are written. The firing flag is shared by the whole process, so one controller sees
 * a shutter held through another.
 */
#include "camera/remote/camera_shoot_controller.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <exception>

#include "base/number_text.h"
#include "camera/connections/camera_live_view_feed.h"
#include "camera/drivers/core/nearest_choice.h"
#include "camera/drivers/sony_camera_driver.h"
#include "camera/ptp/core/ptp_wire_log.h"
#include "camera/remote/core/bracket_drive_modes.h"
#include "camera/remote/core/camera_code_values.h"
#include "platform/core/async.h"
#include "platform/core/log.h"

namespace orvane::camera {
namespace {

CameraError stateError(const std::string& code) { return CameraError(CameraErrorKind::state, code); }

// Shared by the controllers of the process rather than kept in each one: holdShutter sets it,
// releaseShutter clears it, and isBusy reads it whichever controller set it.
bool processFiring = false;

// The ILCE-1 II refuses drive-mode writes over the remote link, so a run on
// it starts with the drive mode left alone.
bool refusesDriveWrites(const CameraDriver& driver) {
  if (driver.brand() != CameraBrand::sony) return false;
  // Separators and case are dropped before the comparison, so a name such as "Sony ILCE-1M2"
  // becomes SONYILCE1M2 and matches by its ending.
  std::string letters;
  for (const char c : driver.cameraName()) {
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if ((upper >= 'A' && upper <= 'Z') || (upper >= '0' && upper <= '9')) letters += upper;
  }
  constexpr std::string_view kModel = "ILCE1M2";
  // The size test comes first because the subtraction is unsigned and would wrap on a shorter
  // name.
  return letters.size() >= kModel.size() && letters.compare(letters.size() - kModel.size(), kModel.size(), kModel) == 0;
}

// Empty means that there is no camera or that it has no host image support; callers keep this
// apart from a count of zero.
std::optional<std::int64_t> captureCountOf(const CameraDriver* camera) {
  if (!camera || !camera->hostImages()) return std::nullopt;
  return camera->hostImages()->captureCount();
}

// Lowercase digits without prefix or padding. The value is shifted as unsigned, so the loop ends
// for negative input too, and -1 gives sixteen f digits. The do loop runs once for zero and gives
// "0". For 200 the low digit is 8 and the next is 12, which gives "c8".
std::string hex(std::int64_t value) {
  static constexpr char kDigits[] = "0123456789abcdef";
  auto bits = static_cast<std::uint64_t>(value);
  std::string text;
  do {
    text.insert(text.begin(), kDigits[bits & 0xF]);
    bits >>= 4;
  } while (bits != 0);
  return text;
}

using CodeValue = std::function<std::optional<double>(std::int64_t)>;

std::string realText(double value) { return base::shortestDoubleText(value); }

// Compares what the codes decode to, not the codes themselves; empty when no choice fits the
// target.
std::optional<std::int64_t> nearestRaw(const std::vector<std::int64_t>& choices, const CodeValue& valueOf,
                                       double target) {
  return nearestChoiceWithinStops<std::int64_t>(choices, valueOf, target);
}

// ISO is widened to double so that the three axes share one decoder type and one search. A code
// that does not decode stays empty instead of becoming zero.
CodeValue isoValue(CameraBrand brand) {
  return [brand](std::int64_t code) -> std::optional<double> {
    const std::optional<std::int64_t> iso = isoFromCode(brand, code);
    if (!iso) return std::nullopt;
    return static_cast<double>(*iso);
  };
}

CodeValue apertureValue(CameraBrand brand) {
  return [brand](std::int64_t code) { return apertureFromCode(brand, code); };
}

CodeValue shutterValue(CameraBrand brand) {
  return [brand](std::int64_t code) { return shutterSecondsFromCode(brand, code); };
}

// Codes that do not decode are dropped and duplicates stay, so the result can be shorter than the
// input and its positions do not match those of the raw choices.
template <typename T, typename Decode>
std::vector<T> sortedValues(const std::vector<std::int64_t>& choices, Decode decode) {
  std::vector<T> values;
  for (const std::int64_t code : choices) {
    if (const std::optional<T> value = decode(code)) values.push_back(*value);
  }
  std::sort(values.begin(), values.end());
  return values;
}

}  // namespace

bool shootControllerFiring() { return processFiring; }
void setShootControllerFiring(bool firing) { processFiring = firing; }

CameraShootController::CameraShootController(CameraConnectionManager& manager, CameraClock* clock)
    : manager_(manager), clock_(clock ? *clock : loopCameraClock()) {}

// --- the run -------------------------------------------------------------------

void CameraShootController::beginRun() {
  // These refusals come before the lease is taken, so they leave nothing to undo.
  if (running_) throw stateError("camera_busy");
  manager_.requireHardwareFree();
  const std::shared_ptr<CameraDriver> camera = manager_.driver();
  if (!camera) throw stateError("camera not connected");
  lease_ = manager_.acquireCaptureLease(camera, "scheduled_capture");
  // Marks the lease as the run's own in the manager; releaseRunClaim compares against this mark to
  // decide how to release it.
  manager_.setCaptureRunLease(lease_);
  // The wish to hold transfers lasts for one run: the flag is cleared below when the hold fails,
  // and otherwise by endRun.
  if (holdHostTransfers && camera->brand() == CameraBrand::sony && camera->hostImages()) {
    try {
      camera->hostImages()->holdHostTransfers();
      hostTransfersHeld_ = true;
    } catch (...) {
      // running_ is still false here, so giving up the lease is enough for beginRun to be called
      // again.
      releaseRunClaim();
      holdHostTransfers = false;
      throw;
    }
  }
  // From here on guardCameraUnchanged compares the manager's camera with this one, and both
  // beginRun and applyAutoExposure refuse to start.
  running_ = true;
  runCamera_ = camera;
  cameraBracketAllowed = true;
  driveWritable = !refusesDriveWrites(*camera);
  driveSetByRun.reset();
  // The run's stamps count from its start.
  clearWireLog();
  logWireEntry("note", "run started");
  runStartCaptureCount_.reset();
  pendingFrameEntries_.clear();
  framesFired = 0;
  slowestFrameDoneMs = 0;
  axesNotedWithoutChoices.clear();
}

// Gives the claim back even when the last camera calls fail: the exception is kept until the lease
// and the run state are cleared, and only then thrown on. Without a run camera it works on the
// current one.
QCoro::Task<> CameraShootController::endRun() {
  const std::shared_ptr<CameraDriver> camera = runCamera_ ? runCamera_ : manager_.driver();
  std::exception_ptr failure;
  try {
    if (!pendingFrameEntries_.empty()) {
      const std::int64_t start = clock_.nowMicros();
      // The patience is in milliseconds and the clock in microseconds, hence the factor: 2000 ms
      // would be 2,000,000. Each round pauses, refreshes the status and lets flushFrameEntries
      // take off what the new count covers. The time is checked between rounds only, so a slow
      // read can run past it.
      while (!pendingFrameEntries_.empty() && clock_.nowMicros() - start < kFlushPatience.count() * 1000) {
        co_await clock_.wait(kFlushPause);
        if (camera) {
          try {
            co_await camera->readStatus();
          } catch (const std::exception&) {
            // The count is read below all the same; a body that did not answer
            // leaves the shots unconfirmed.
          }
        }
        flushFrameEntries();
      }
      // Frames still waiting after that are logged as unconfirmed rather than dropped, so the log
      // keeps a line for them.
      for (const ShotFrameRecord& entry : pendingFrameEntries_) logShotFrame(entry, false);
      pendingFrameEntries_.clear();
    }
    if (camera) co_await camera->setBetweenFrames(true);
  } catch (...) {
    failure = std::current_exception();
  }
  releaseRunClaim();
  running_ = false;
  runCamera_.reset();
  // Uses the copy taken at the top, since runCamera_ has just been reset: the transfers resume on
  // the body that was held, not on one that became current later.
  if (hostTransfersHeld_ && camera && camera->brand() == CameraBrand::sony && camera->hostImages()) {
    camera->hostImages()->resumeHostTransfers();
  }
  hostTransfersHeld_ = false;
  holdHostTransfers = false;
  if (failure) std::rethrow_exception(failure);
}

// Taking the lease out of lease_ first makes a second call do nothing. When the manager no longer
// has this lease as the run's, only the lease itself is released and the manager's present one is
// left alone.
void CameraShootController::releaseRunClaim() {
  const std::shared_ptr<CameraLease> lease = std::exchange(lease_, nullptr);
  if (!lease) return;
  if (manager_.captureRunLease() == lease) {
    // After the shot in progress, when one runs.
    manager_.releaseCaptureLease();
  } else {
    CameraLeaseTable::releaseCameraLease(lease);
  }
}

// Compares driver objects, not models, so the same body behind a new driver counts as changed.
// Outside a run the check passes.
void CameraShootController::guardCameraUnchanged() const {
  if (running_ && manager_.driver() != runCamera_) throw stateError("camera_changed_during_run");
}

// --- frame entries and statistics ------------------------------------------------

void CameraShootController::recordFrameEntry(ShotFrameRecord entry, std::optional<std::int64_t> captureCountAfter) {
  // Canon counts a shot only once the body has written it, well after the
  // frame ends; the line waits for the count.
  if (isCanon()) {
    pendingFrameEntries_.push_back(std::move(entry));
    return;
  }
  // Both counts are needed: 41 before and 42 after confirms the frame, while equal counts or a
  // missing one log it as unconfirmed.
  const bool confirmed =
      captureCountAfter && entry.captureCountBefore && *captureCountAfter > *entry.captureCountBefore;
  logShotFrame(entry, confirmed);
}

// Takes entries from the front, oldest first, while the count has moved past the one they began
// with. At a count of 12, entries begun at 10 and 11 are logged as confirmed; the one begun at 12
// stays, and so do those behind it.
void CameraShootController::flushFrameEntries() {
  // The run's own body counts its shots, also when another one became current.
  const std::optional<std::int64_t> count = captureCountOf(runCamera_ ? runCamera_.get() : manager_.driver().get());
  if (!count) return;
  while (!pendingFrameEntries_.empty()) {
    const ShotFrameRecord& front = pendingFrameEntries_.front();
    if (front.captureCountBefore && *front.captureCountBefore >= *count) break;
    // Logged before the pop, because front refers to the element inside the queue.
    logShotFrame(front, true);
    pendingFrameEntries_.pop_front();
  }
}

// Estimates what a frame costs beyond its exposure: the last exposure write plus the frame
// sequence, less the shutter time. A write of 300 ms and a sequence of 1500 ms at 1 s give 800 ms.
// With an average of 1000 ms so far, the new one is 0.7 * 1000 + 0.3 * 800 = 940 ms.
void CameraShootController::recordOverheadSample(std::int64_t frameSequenceMs, double shutterSeconds) {
  const std::int64_t sample = lastApplyMs + frameSequenceMs - std::llround(shutterSeconds * 1000.0);
  // A write is charged to one frame only; the next frame starts from zero unless another write
  // comes before it.
  lastApplyMs = 0;
  // A sample of zero or less is no usable overhead and leaves the average alone. The first sample
  // accepted becomes the average as it is.
  if (sample <= 0) return;
  overheadAverageMs =
      overheadAverageMs ? 0.7 * *overheadAverageMs + 0.3 * static_cast<double>(sample) : static_cast<double>(sample);
}

void CameraShootController::noteFrameDone(std::int64_t frameDoneMs) {
  if (frameDoneMs > slowestFrameDoneMs) slowestFrameDoneMs = frameDoneMs;
}

void CameraShootController::noteShutterConfirm(std::int64_t shutterConfirmMs) {
  if (shutterConfirmMs > slowestShutterConfirmMs) slowestShutterConfirmMs = shutterConfirmMs;
}

// The first call that gets a count sets the base and later ones keep it. While the body reports no
// count the base stays empty, so a later call tries again.
void CameraShootController::noteFirstFrameReady() {
  if (!runStartCaptureCount_) runStartCaptureCount_ = captureCount();
}

std::optional<std::int64_t> CameraShootController::averageOverheadMs() const {
  if (!overheadAverageMs) return std::nullopt;
  return std::llround(*overheadAverageMs);
}

// A base of 100 and a count of 107 give 7. Zero also stands for an unknown count or base, so it
// does not prove that no frame was taken.
std::int64_t CameraShootController::confirmedFrames() const {
  const std::optional<std::int64_t> count = captureCount();
  if (!count || !runStartCaptureCount_) return 0;
  return *count - *runStartCaptureCount_;
}

// A known label is updated in place, so it keeps its first position and appears once in
// writtenValuesText.
void CameraShootController::noteWrittenValue(const std::string& label, std::int64_t raw) {
  for (auto& [known, value] : writtenValues) {
    if (known == label) {
      value = raw;
      return;
    }
  }
  writtenValues.emplace_back(label, raw);
}

// Pairs are joined by single spaces in the order of their first write; the label "ISO 200" with a
// raw code of 200 reads "ISO 200=0xc8".
std::string CameraShootController::writtenValuesText() const {
  std::string text;
  for (const auto& [label, raw] : writtenValues) {
    if (!text.empty()) text += ' ';
    text += label + "=0x" + hex(raw);
  }
  return text;
}

// --- the camera --------------------------------------------------------------------

bool CameraShootController::isConnected() const {
  // The link state alone is not enough: hasLiveView uses the driver without a further check after
  // this.
  return manager_.linkState() == CameraLinkState::connected && manager_.driver() != nullptr;
}

// The last test covers a shutter held outside a run, also through another controller.
bool CameraShootController::isBusy() const {
  if (running_ || manager_.isCameraBusy()) return true;
  return processFiring;
}

std::string CameraShootController::linkLabel() const {
  const std::optional<CameraLink> link = manager_.driver() ? manager_.activeCameraLink() : std::nullopt;
  if (!link) return "—";
  switch (*link) {
    case CameraLink::usb:
      return "USB";
    case CameraLink::wifi:
      return "Wi-Fi";
    case CameraLink::ble:
      return "Bluetooth";
  }
  return "—";
}

std::string CameraShootController::modelLabel() const {
  const std::shared_ptr<CameraDriver>& camera = manager_.driver();
  if (!camera) return "—";
  const std::string name = camera->cameraName();
  return name.empty() ? "—" : name;
}

std::optional<CameraBrand> CameraShootController::cameraBrand() const {
  if (const std::shared_ptr<CameraDriver>& camera = manager_.driver()) return camera->brand();
  return std::nullopt;
}

// Empty means unknown, which is not the same as no: waitUntilReady polls only on a definite no.
std::optional<bool> CameraShootController::acceptingCommands() const {
  if (const std::shared_ptr<CameraDriver>& camera = manager_.driver()) return camera->acceptingCommands();
  return std::nullopt;
}

// Empty when the question does not apply, without a camera or without exposure control; false is
// the answer of the control itself.
std::optional<bool> CameraShootController::exposureWritable() const {
  const std::shared_ptr<CameraDriver>& camera = manager_.driver();
  if (!camera || !camera->exposureControl()) return std::nullopt;
  return camera->exposureControl()->exposureWritable();
}

std::optional<bool> CameraShootController::autofocusBlocking() const {
  const std::shared_ptr<CameraDriver>& camera = manager_.driver();
  if (!camera || !camera->shutter()) return std::nullopt;
  return camera->shutter()->autofocusBlocking();
}

std::optional<std::int64_t> CameraShootController::pendingHostImages() const {
  const std::shared_ptr<CameraDriver>& camera = manager_.driver();
  if (!camera || !camera->hostImages()) return std::nullopt;
  return camera->hostImages()->pendingHostImages();
}

bool CameraShootController::deliversToComputer() const {
  const std::shared_ptr<CameraDriver>& camera = manager_.driver();
  return camera && camera->hostImages() && camera->hostImages()->queuesStillsToHost();
}

QCoro::Task<> CameraShootController::saveToCardOnly() {
  co_await manager_.runWithConnectedCamera<void>(
      [](CameraDriver& camera) -> QCoro::Task<> {
        // The status is read again after the change, so that what the other methods take from the
        // latest status is not older than it.
        co_await requireCapability(camera, camera.hostImages(), "saveToCardOnly").saveStillsToCardOnly();
        co_await camera.readStatus();
      },
      lease_);
}

std::optional<std::int64_t> CameraShootController::captureCount() const {
  return captureCountOf(manager_.driver().get());
}

std::optional<std::int64_t> CameraShootController::batteryLevel() const {
  if (const std::shared_ptr<CameraDriver>& camera = manager_.driver()) return camera->latestStatus().batteryLevel;
  return std::nullopt;
}

std::optional<int> CameraShootController::batteryPercent() const {
  const std::optional<std::int64_t> level = batteryLevel();
  if (!level) return std::nullopt;
  return static_cast<int>(*level);
}

bool CameraShootController::movieRecording() const {
  const std::shared_ptr<CameraDriver>& camera = manager_.driver();
  return camera && camera->latestStatus().movieRecording;
}

bool CameraShootController::canRecordMovie() const {
  const std::shared_ptr<CameraDriver>& camera = manager_.driver();
  return camera && camera->shutter() != nullptr;
}

bool CameraShootController::hasLiveView() const { return isConnected() && manager_.driver()->liveView() != nullptr; }

// There are two ways to be locked: the drive mode stands on a bracket and cannot be set from here,
// or the body has brackets of its own that cannot be written. A drive mode that is not reported
// does not count as locked.
bool CameraShootController::cameraBracketLocked() const {
  const std::shared_ptr<CameraDriver>& camera = manager_.driver();
  if (!camera) return false;
  if (const CameraExposureControl* exposure = camera->exposureControl()) {
    const std::optional<std::int64_t> drive = exposure->driveMode();
    if (drive && isBracketDrive(camera->brand(), *drive) && !exposure->driveModeSettable()) return true;
  }
  const CameraBrackets* brackets = camera->brackets();
  return brackets && !brackets->ownBracketWritable();
}

// --- operations ----------------------------------------------------------------------

QCoro::Task<> CameraShootController::warmUp() {
  try {
    co_await manager_.runWithConnectedCamera<void>(
        [](CameraDriver& camera) -> QCoro::Task<> { co_await camera.readStatus(); }, lease_);
  } catch (const std::exception& error) {
    platform::logLine(std::string("ridizu[shoot]: warmUp failed (non-fatal): ") + error.what());
  }
}

// Returns without waiting for the camera. warmUp goes on using this controller afterwards, so the
// controller has to stay alive until it ends; a standard exception is logged there and goes no
// further.
void CameraShootController::wake() { platform::runDetached(warmUp()); }

// Half press, full press, release, then the half press let go, all under one copy of the lease, so
// a change of lease_ between the awaits does not split the sequence. A failure is logged and does
// not reach the caller.
QCoro::Task<> CameraShootController::primeAndTestFire() {
  try {
    const std::shared_ptr<CameraLease> lease = lease_;
    co_await manager_.runWithConnectedCamera<void>(
        [](CameraDriver& camera) -> QCoro::Task<> {
          co_await requireCapability(camera, camera.shutter(), "pressAutofocus").pressAutofocus(true);
        },
        lease);
    // co_await is not allowed inside a catch block, so the exception is carried out of it and
    // thrown on once the half press has been let go.
    std::exception_ptr failure;
    try {
      co_await manager_.holdShutter(true, lease, false);
      co_await clock_.wait(kTestFirePress);
      co_await manager_.holdShutter(false, lease, false);
    } catch (...) {
      failure = std::current_exception();
    }
    // The half press is let go of also when the full press failed.
    co_await manager_.runWithConnectedCamera<void>(
        [](CameraDriver& camera) -> QCoro::Task<> {
          co_await requireCapability(camera, camera.shutter(), "pressAutofocus").pressAutofocus(false);
        },
        lease);
    if (failure) std::rethrow_exception(failure);
  } catch (const std::exception& error) {
    platform::logLine(std::string("ridizu[shoot]: primeAndTestFire failed (non-fatal): ") + error.what());
  }
}

QCoro::Task<> CameraShootController::holdShutter() {
  guardCameraUnchanged();
  if (!isConnected()) throw stateError("camera not connected");
  // Set before the await, so isBusy already answers true while the press is on its way. The checks
  // above come first, so a refusal there leaves the flag as it was.
  processFiring = true;
  try {
    co_await manager_.holdShutter(true, lease_);
  } catch (...) {
    // A refused press holds nothing down.
    processFiring = false;
    throw;
  }
}

// Unlike holdShutter, this checks neither the run's camera nor the connection, so a release is
// attempted even when a new press would be refused.
QCoro::Task<> CameraShootController::releaseShutter() {
  std::exception_ptr failure;
  try {
    co_await manager_.holdShutter(false, lease_);
  } catch (...) {
    failure = std::current_exception();
  }
  // Stamped whether or not the release succeeded; waitUntilReady counts its settling pause from
  // here.
  lastReleaseAt = clock_.nowMicros();
  processFiring = false;
  if (failure) std::rethrow_exception(failure);
}

// Returns quietly where holdShutter would throw, so a caller that must know whether recording can
// start has to ask canRecordMovie itself.
QCoro::Task<> CameraShootController::startMovie() {
  if (!isConnected() || !canRecordMovie()) co_return;
  co_await manager_.setMovieRecording(true, lease_);
}

QCoro::Task<> CameraShootController::stopMovie() {
  if (!isConnected()) co_return;
  co_await manager_.setMovieRecording(false, lease_);
}

// An empty pointer means no live view, either because there is none to open or because the camera
// changed while it opened.
QCoro::Task<std::unique_ptr<LiveFrameFeed>> CameraShootController::openLiveView() {
  if (!hasLiveView()) co_return std::unique_ptr<LiveFrameFeed>();
  const std::shared_ptr<CameraDriver> driver = manager_.driver();
  // Noted before the await along with the driver: the pointer shows another camera, and the
  // generation shows a new connection even if the driver object is the same.
  const std::int64_t generation = manager_.connectionGeneration();
  std::unique_ptr<CameraLiveViewFeed> feed = co_await CameraLiveViewFeed::open(driver);
  // Live view that started on a camera the connection has since left is not
  // that of the camera now connected: give the hold back.
  if (manager_.connectionGeneration() != generation || manager_.driver() != driver) {
    feed->release();
    co_return std::unique_ptr<LiveFrameFeed>();
  }
  co_return std::unique_ptr<LiveFrameFeed>(std::move(feed));
}

QCoro::Task<> CameraShootController::disconnect() { co_await manager_.disconnectCameraSession(); }

QCoro::Task<> CameraShootController::refreshExposureReadback() {
  if (!isConnected()) throw stateError("camera not connected");
  // Kept only to be compared by address and never dereferenced, so it does not need to own the
  // driver.
  const CameraDriver* askedOn = manager_.driver().get();
  co_await manager_.runWithConnectedCamera<void>(
      [askedOn](CameraDriver& camera) { return confirmReadback(camera, askedOn); }, lease_);
}

QCoro::Task<> CameraShootController::confirmReadback(CameraDriver& camera, const CameraDriver* askedOn) {
  if (&camera != askedOn) throw stateError("camera_changed_during_read");
  auto* sony = dynamic_cast<SonyCameraDriver*>(&camera);
  // For other drivers a status read that returns without throwing counts as confirmed.
  if (!sony) {
    co_await camera.readStatus();
    co_return;
  }
  // A Sony read can be dropped while another one runs; only a complete read
  // that carried the save destination shows the body was asked anew.
  const int reads = sony->acceptedReads();
  const int destinationReads = sony->destinationReports();
  co_await sony->readStatus();
  if (sony->acceptedReads() == reads || sony->destinationReports() == destinationReads) {
    throw stateError("camera_property_refresh_unconfirmed");
  }
}

// --- exposure writes and read-back ---------------------------------------------------

QCoro::Task<> CameraShootController::waitUntilReady(CameraDriver& camera) {
  // There are two waits in a row: what is left of the settling time after the last release, then
  // polling while the body says it is not ready. lastReadyWaitMs covers both.
  const std::int64_t start = clock_.nowMicros();
  const auto elapsedMs = [&] { return (clock_.nowMicros() - start) / 1000; };
  if (lastReleaseAt) {
    const std::int64_t sinceReleaseMs = (start - *lastReleaseAt) / 1000;
    if (sinceReleaseMs < kReleaseSettle.count()) {
      // Only the remainder is waited: 200 ms after a release, that is kReleaseSettle less 200 ms.
      co_await clock_.wait(std::chrono::milliseconds(kReleaseSettle.count() - sinceReleaseMs));
    }
  }
  // Tests whether there is an answer at all, not whether it is yes. A body that does not report
  // readiness is not polled.
  if (!camera.acceptingCommands()) {
    lastReadyWaitMs = elapsedMs();
    co_return;
  }
  // Goes on only while the answer is a definite no. A yes, a lost answer, a failed read and the
  // end of the patience all return normally, so the return itself does not prove that the body is
  // ready.
  while (elapsedMs() < kReadyPatience.count() && camera.acceptingCommands() == false) {
    try {
      co_await camera.readStatus();
    } catch (const std::exception&) {
      break;
    }
    if (camera.acceptingCommands() != false) break;
    co_await clock_.wait(kReadyPause);
  }
  lastReadyWaitMs = elapsedMs();
  if (lastReadyWaitMs >= kReadyPatience.count()) {
    platform::logLine("ridizu[shoot]: body never reported ready in 5000 ms — pressing anyway");
  }
}

// Turns a wanted value into the code to send, and throws when no choice fits. The code is noted in
// writtenValues before it is sent, so an entry there shows what was aimed at, not what the body
// accepted.
std::int64_t CameraShootController::chooseRaw(const std::vector<std::int64_t>& choices, const CodeValue& valueOf,
                                              const std::string& label, double target) {
  const std::optional<std::int64_t> raw = nearestRaw(choices, valueOf, target);
  if (!raw) throw CameraError(CameraErrorKind::unsupported, "camera cannot be set to " + label);
  noteWrittenValue(label, *raw);
  const auto valueText = [&](std::int64_t code) {
    const std::optional<double> value = valueOf(code);
    return value ? realText(*value) : std::string("null");
  };
  std::string offered;
  // At most twelve choices are spelled out; the number logged in front of them is that of the full
  // list.
  for (std::size_t i = 0; i < choices.size() && i < 12; ++i) {
    if (i > 0) offered += ' ';
    offered += "0x" + hex(choices[i]) + "=" + valueText(choices[i]);
  }
  platform::logLine("ridizu[shoot]: " + label + " -> raw 0x" + hex(*raw) + " (reads back as " + valueText(*raw) +
                    ") from " + std::to_string(choices.size()) + " choices: " + offered);
  return *raw;
}

// Keeps a standard exception on one axis from stopping the next: its message goes into failures,
// which applyExposureSettings reports at the end. The action is taken by value so that its closure
// lives in this coroutine's frame while the write is suspended.
QCoro::Task<> CameraShootController::writeExposureAxis(const std::string& axis,
                                                       const std::vector<std::int64_t>& choices,
                                                       std::function<QCoro::Task<>()> action,
                                                       std::vector<std::string>& failures) {
  if (choices.empty()) {
    platform::logLine("ridizu[shoot]: no " + axis + " choices reported, skipping");
    // insert tells whether the axis is new to the set, so the note enters the wire log once until
    // beginRun empties it, while the plain log line above repeats.
    if (axesNotedWithoutChoices.insert(axis).second) {
      logWireEntry("note", "the camera offers no " + axis + " choices — the guide's " + axis +
                               " was not written, the camera is choosing it (check the mode dial)");
    }
    co_return;
  }
  try {
    co_await action();
  } catch (const std::exception& error) {
    platform::logLine(std::string("ridizu[shoot]: axis failed (continuing): ") + error.what());
    failures.emplace_back(error.what());
  }
}

// Writes ISO, then aperture, then shutter. ISO and aperture are skipped when previous already has
// the target value; without previous they are due regardless. A failed ISO or aperture write does
// not stop the axes after it, but a changed camera ends the whole call.
QCoro::Task<> CameraShootController::applyExposureSettings(common::ExposureSetting target,
                                                           std::optional<common::ExposureSetting> previous) {
  guardCameraUnchanged();
  manager_.requireHardwareFree();
  const std::shared_ptr<CameraDriver> camera = manager_.driver();
  if (!camera || !isConnected()) throw stateError("camera not connected");
  // The choices of the moment the write starts; the body's later reports do
  // not change what this write aims at.
  const CameraStatus status = camera->latestStatus();
  const CameraBrand brand = camera->brand();
  platform::logLine("ridizu[shoot]: apply ISO " + std::to_string(target.iso) + " f/" + realText(target.fNumber) + " " +
                    realText(target.shutterSeconds) + "s (prev " +
                    (previous ? realText(previous->shutterSeconds) : std::string("null")) + ")");
  const std::int64_t generation = manager_.connectionGeneration();
  // What the wait and each write let happen meanwhile: the choices read above
  // belong to this camera and this connection only.
  const auto requireSameCamera = [&] {
    // The guard alone works only during a run; the test after it also covers calls outside one and
    // a new connection to the same driver.
    guardCameraUnchanged();
    if (manager_.driver() != camera || manager_.connectionGeneration() != generation) {
      throw stateError("camera_changed_during_run");
    }
  };
  co_await waitUntilReady(*camera);
  requireSameCamera();
  // Started after the readiness wait, so lastApplyMs holds the time of the writes alone and
  // recordOverheadSample does not charge the wait to the frame.
  const std::int64_t start = clock_.nowMicros();
  std::vector<std::string> failures;
  const std::shared_ptr<CameraLease> lease = lease_;
  if (!previous || previous->iso != target.iso) {
    co_await writeExposureAxis(
        "ISO", status.isoChoices,
        [&]() -> QCoro::Task<> {
          const std::int64_t raw = chooseRaw(status.isoChoices, isoValue(brand), "ISO " + std::to_string(target.iso),
                                             static_cast<double>(target.iso));
          co_await manager_.setIso(raw, lease);
        },
        failures);
  }
  // NaN never equals itself, so an unknown f-number is always written.
  if (!previous || !(previous->fNumber == target.fNumber)) {
    // Checked outside writeExposureAxis, which would take the exception for a failed axis and
    // carry on with the wrong camera.
    requireSameCamera();
    co_await writeExposureAxis(
        "aperture", status.apertureChoices,
        [&]() -> QCoro::Task<> {
          const std::int64_t raw =
              chooseRaw(status.apertureChoices, apertureValue(brand), "f/" + realText(target.fNumber), target.fNumber);
          co_await manager_.setAperture(raw, lease);
        },
        failures);
  }
  if (!status.shutterChoices.empty()) {
    requireSameCamera();
    const std::int64_t raw = chooseRaw(status.shutterChoices, shutterValue(brand),
                                       realText(target.shutterSeconds) + "s", target.shutterSeconds);
    // Recorded also when the write below is skipped because the body already stands on this code.
    lastWantedShutter = raw;
    // Compared by raw code with what the body reported, not with the previous target: two targets
    // that lie close together can land on the same code and need no second write. A shutter the
    // body did not report differs from the chosen code and is written.
    if (!previous || status.shutter != raw) {
      co_await writeExposureAxis(
          "shutter", status.shutterChoices, [&]() -> QCoro::Task<> { co_await manager_.setShutterSpeed(raw, lease); },
          failures);
    }
  }
  // The shutter write gave way as well, so the camera is checked once more before the result is
  // reported as belonging to it.
  requireSameCamera();
  lastApplyMs = (clock_.nowMicros() - start) / 1000;
  // Thrown only after lastApplyMs is set, so the timing is kept for a partial write too. Two
  // failures give one error with both messages, separated by a semicolon.
  if (!failures.empty()) {
    std::string joined;
    for (const std::string& failure : failures) {
      if (!joined.empty()) joined += "; ";
      joined += failure;
    }
    throw CameraError(CameraErrorKind::failed, "exposure partially applied: " + joined);
  }
}

// Acts as a run of a single write: the lease, running_ and runCamera_ are set so that
// applyExposureSettings passes the lease on and watches the camera as it does in a full run.
// beginRun is not used, so the frame counters and pending entries of the last run stay as they
// were.
QCoro::Task<> CameraShootController::applyAutoExposure(common::ExposureSetting target,
                                                       std::optional<common::ExposureSetting> previous) {
  if (running_) throw stateError("camera_busy");
  const std::shared_ptr<CameraDriver> camera = manager_.driver();
  if (!camera || !isConnected()) throw stateError("camera not connected");
  const std::shared_ptr<CameraLease> lease = manager_.acquireCaptureLease(camera, "auto_exposure_write");
  lease_ = lease;
  running_ = true;
  runCamera_ = camera;
  std::exception_ptr failure;
  try {
    co_await applyExposureSettings(std::move(target), std::move(previous));
  } catch (...) {
    failure = std::current_exception();
  }
  CameraLeaseTable::releaseCameraLease(lease);
  // The fields are cleared only while they still belong to this call's lease, so a state that
  // replaced it meanwhile is kept.
  if (lease_ == lease) {
    lease_.reset();
    running_ = false;
    runCamera_.reset();
  }
  if (failure) std::rethrow_exception(failure);
}

// Decodes what the body last reported without asking it again. One axis that is missing or does
// not decode makes the whole result empty, so known and unknown values are not mixed.
std::optional<common::ExposureSetting> CameraShootController::currentExposure() const {
  const std::shared_ptr<CameraDriver>& camera = manager_.driver();
  if (!camera) return std::nullopt;
  const CameraStatus& status = camera->latestStatus();
  if (!status.iso || !status.aperture || !status.shutter) return std::nullopt;
  const std::optional<std::int64_t> iso = isoFromCode(camera->brand(), *status.iso);
  const std::optional<double> fNumber = apertureFromCode(camera->brand(), *status.aperture);
  const std::optional<double> seconds = shutterSecondsFromCode(camera->brand(), *status.shutter);
  if (!iso || !fNumber || !seconds) return std::nullopt;
  common::ExposureSetting exposure;
  // The moment this value is put together, not the moment the body reported it.
  exposure.time = base::DateTime::fromMicrosecondsSinceEpoch(clock_.nowMicros());
  exposure.iso = *iso;
  exposure.fNumber = *fNumber;
  exposure.shutterSeconds = *seconds;
  return exposure;
}

// Uses the same search and decoders as applyExposureSettings, so it tells ahead of a write which
// values the body would be given. An axis without a fitting choice keeps the value asked for,
// which the body may not offer.
common::ExposureSetting CameraShootController::snapToChoices(const common::ExposureSetting& exposure) const {
  const std::shared_ptr<CameraDriver>& camera = manager_.driver();
  if (!camera) return exposure;
  const CameraStatus& status = camera->latestStatus();
  const CameraBrand brand = camera->brand();
  common::ExposureSetting snapped;
  snapped.time = exposure.time;
  snapped.label = exposure.label;
  snapped.bracketStep = exposure.bracketStep;
  snapped.iso = exposure.iso;
  snapped.fNumber = exposure.fNumber;
  snapped.shutterSeconds = exposure.shutterSeconds;
  if (const auto raw = nearestRaw(status.isoChoices, isoValue(brand), static_cast<double>(exposure.iso))) {
    // Read without a check because nearestRaw picks by decoded value, so the code it returns is
    // one that decodes.
    snapped.iso = *isoFromCode(brand, *raw);
  }
  if (const auto raw = nearestRaw(status.apertureChoices, apertureValue(brand), exposure.fNumber)) {
    snapped.fNumber = *apertureFromCode(brand, *raw);
  }
  if (const auto raw = nearestRaw(status.shutterChoices, shutterValue(brand), exposure.shutterSeconds)) {
    snapped.shutterSeconds = *shutterSecondsFromCode(brand, *raw);
  }
  return snapped;
}

// Hands out decoded values without their raw codes, so writing one of them goes through the
// nearest-code search again. The three lists are in ascending order, whatever order the body
// reports.
CameraExposureChoices CameraShootController::cameraChoiceValues() const {
  const std::shared_ptr<CameraDriver>& camera = manager_.driver();
  if (!camera) return {};
  const CameraStatus& status = camera->latestStatus();
  const CameraBrand brand = camera->brand();
  return {
      .apertureChoices = sortedValues<double>(status.apertureChoices,
                                              [brand](std::int64_t code) { return apertureFromCode(brand, code); }),
      .isoChoices = sortedValues<std::int64_t>(status.isoChoices,
                                               [brand](std::int64_t code) { return isoFromCode(brand, code); }),
      .shutterChoices = sortedValues<double>(
          status.shutterChoices, [brand](std::int64_t code) { return shutterSecondsFromCode(brand, code); }),
      .apertureWritable = status.writable.aperture,
      .isoWritable = status.writable.iso,
      .shutterWritable = status.writable.shutter,
  };
}

std::optional<CameraValueRange<std::int64_t>> CameraShootController::isoRange() const {
  const std::shared_ptr<CameraDriver>& camera = manager_.driver();
  if (!camera) return std::nullopt;
  return exposureRangesOf(camera->brand(), camera->latestStatus()).iso;
}

std::optional<CameraValueRange<double>> CameraShootController::apertureRange() const {
  const std::shared_ptr<CameraDriver>& camera = manager_.driver();
  if (!camera) return std::nullopt;
  return exposureRangesOf(camera->brand(), camera->latestStatus()).aperture;
}

std::optional<CameraValueRange<double>> CameraShootController::shutterRange() const {
  const std::shared_ptr<CameraDriver>& camera = manager_.driver();
  if (!camera) return std::nullopt;
  return exposureRangesOf(camera->brand(), camera->latestStatus()).shutter;
}

// The first call builds the controller on the shared connection manager and later calls return the
// same one, so its users share one run state.
const std::shared_ptr<CameraShootController>& processShootController() {
  // Never destroyed: runs may still hold it while the process ends.
  static const auto* controller = new std::shared_ptr<CameraShootController>(
      std::make_shared<CameraShootController>(CameraConnectionManager::instance()));
  return *controller;
}

}  // namespace orvane::camera
