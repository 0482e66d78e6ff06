#pragma once

#include <qcoro/qcorotask.h>

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "camera/astro_capture/astro_capture_source.h"
#include "camera/connections/camera_clock.h"
#include "camera/connections/camera_connection_manager.h"
#include "camera/connections/live_frame_feed.h"
#include "camera/drivers/core/camera_exposure_ranges.h"
#include "camera/remote/core/camera_exposure_choices.h"
#include "camera/remote/core/shot_frame_record.h"

namespace orvane::camera {

// The capture source of a photographic camera reached through the
// connection manager: what a run of many frames adds to the connection. A
// run claims the camera (the hardware key and a camera lease), is guarded
// against the camera changing under it, keeps the body's timing statistics
// and writes one FRAME line per shot to the camera wire log. It owns nothing
// of the connection. UI loop only.
//
// Refusals are CameraError state errors whose message is the code:
// "camera_busy", "hardware_busy", "camera not connected",
// "camera_changed_during_run", "camera_changed_during_read",
// "camera_property_refresh_unconfirmed", and the manager's lease codes.
class CameraShootController final : public AstroCaptureSource {
 public:
  // How long endRun waits for the body to count queued shots, and the pause
  // between its looks.
  static constexpr std::chrono::milliseconds kFlushPatience{8000};
  static constexpr std::chrono::milliseconds kFlushPause{120};
  // How long the test shot keeps the shutter down.
  static constexpr std::chrono::milliseconds kTestFirePress{100};

  // Without a clock the loop's camera clock.
  explicit CameraShootController(CameraConnectionManager& manager, CameraClock* clock = nullptr);

  CameraConnectionManager& manager() const { return manager_; }
  CameraClock& clock() const { return clock_; }

  // --- the run ---------------------------------------------------------------
  // Claims the current camera for a run: refuses "camera_busy" while a run
  // is active, "hardware_busy" while another job holds the camera's hardware
  // key, "camera not connected" without a camera; the lease's own refusals
  // and the Sony host-transfer hold's pass through. Empties the wire log and
  // starts it with the note "run started".
  void beginRun() override;
  // Gives the body up to kFlushPatience, looking every kFlushPause, to count
  // the queued shots (those left are written unconfirmed), switches it to
  // between-frames, and always gives the lease and the Sony hold back; an
  // error of the first two steps is rethrown after that.
  QCoro::Task<> endRun() override;
  bool running() const { return running_; }
  // Throws "camera_changed_during_run" when a run is active and the current
  // camera is not the one it began on. Called before every frame, bracket,
  // press and exposure write.
  void guardCameraUnchanged() const;

  // --- frame entries and statistics (fed by the frame fire sequence) ---------
  // One fired shot: queued until the body counts it for Canon, else written
  // at once, confirmed when `captureCountAfter` exceeds the count before it.
  void recordFrameEntry(ShotFrameRecord entry, std::optional<std::int64_t> captureCountAfter);
  // Writes, from the front, the queued shots the body has counted; stops at
  // the first it has not. Nothing while the body gives no count.
  void flushFrameEntries();
  const std::deque<ShotFrameRecord>& pendingFrameEntries() const { return pendingFrameEntries_; }
  // One overhead sample from a finished frame: what the frame sequence took,
  // in ms, and the frame's shutter time; consumes lastApplyMs.
  void recordOverheadSample(std::int64_t frameSequenceMs, double shutterSeconds);
  // Keeps the slowest release-to-done and shutter-confirm times.
  void noteFrameDone(std::int64_t frameDoneMs);
  void noteShutterConfirm(std::int64_t shutterConfirmMs);
  // Sets runStartCaptureCount once per run from the body's present count.
  void noteFirstFrameReady();
  std::optional<std::int64_t> averageOverheadMs() const;
  // The body's capture count minus the count at run start; 0 when either is
  // unknown.
  std::int64_t confirmedFrames() const;

  // --- the camera ------------------------------------------------------------
  bool isConnected() const;
  bool isBusy() const;
  std::string modelLabel() const;
  std::string cameraKey() const { return manager_.cameraSessionKey(); }
  std::int64_t connectionGeneration() const { return manager_.connectionGeneration(); }
  std::optional<CameraBrand> cameraBrand() const;
  bool isCanon() const { return cameraBrand() == CameraBrand::canon; }
  std::optional<bool> acceptingCommands() const;
  std::optional<bool> exposureWritable() const;
  std::optional<bool> autofocusBlocking() const;
  std::optional<std::int64_t> pendingHostImages() const;
  std::optional<std::int64_t> captureCount() const;
  std::optional<std::int64_t> batteryLevel() const;
  bool movieRecording() const;
  bool canRecordMovie() const;
  bool hasLiveView() const;
  // The body sits on a bracket drive this side cannot change, or refuses
  // writes of its own bracket.
  bool cameraBracketLocked() const;

  // --- operations --------------------------------------------------------------
  // Asks the body to refresh its properties; a failure is logged, not thrown.
  QCoro::Task<> warmUp();
  // Half press, full press with the run's lease, kTestFirePress, release,
  // then letting go of the half press; a failure is logged, not thrown.
  QCoro::Task<> primeAndTestFire();
  // Presses the shutter with the run's lease and keeps it down.
  QCoro::Task<> holdShutter();
  // Releases it; stamps lastReleaseAt and ends the firing flag also when the
  // release failed.
  QCoro::Task<> releaseShutter();
  QCoro::Task<> startMovie();
  QCoro::Task<> stopMovie();
  // A hold on the camera's shared live view, none without a connected
  // camera that has live view or when the camera changed while it started.
  QCoro::Task<std::unique_ptr<LiveFrameFeed>> openLiveView();
  QCoro::Task<> disconnect() override;
  // Re-reads the body's properties under the run's lease and confirms that
  // the read happened (for Sony: both its read counters moved).
  QCoro::Task<> refreshExposureReadback();
  // The confirmation itself, for the camera that was current when the
  // refresh was asked for: "camera_changed_during_read" when `camera` is
  // another one.
  static QCoro::Task<> confirmReadback(CameraDriver& camera, const CameraDriver* askedOn);

  // --- exposure writes and read-back -----------------------------------------
  // The pause a body gets after a release before the next command, how long
  // it may then take to accept commands, and the pause between its looks.
  static constexpr std::chrono::milliseconds kReleaseSettle{350};
  static constexpr std::chrono::milliseconds kReadyPatience{5000};
  static constexpr std::chrono::milliseconds kReadyPause{120};
  // Waits out kReleaseSettle after the last release, then up to
  // kReadyPatience for `camera` to accept commands; sets lastReadyWaitMs.
  // Never fails: a body that stays unready is pressed on all the same.
  QCoro::Task<> waitUntilReady(CameraDriver& camera);
  // Writes `target` to the current camera, each axis as the offered value
  // nearest in stops (at most one stop away), with the run's lease; only the
  // axes that differ from `previous`, the shutter also when the body's raw
  // shutter differs. An ISO or aperture that fails is logged and the write
  // goes on, then "exposure partially applied: " + the failures joined by
  // "; " is thrown; a shutter with no value in reach fails the whole write at
  // once. Axes without choices are left to the camera.
  QCoro::Task<> applyExposureSettings(common::ExposureSetting target, std::optional<common::ExposureSetting> previous);
  // The same write under an "auto_exposure_write" lease held only for it;
  // "camera_busy" while a run is active.
  QCoro::Task<> applyAutoExposure(common::ExposureSetting target, std::optional<common::ExposureSetting> previous);
  // The camera's present exposure; none without a camera or when one of the
  // three values has no value (auto, bulb, unset).
  std::optional<common::ExposureSetting> currentExposure() const override;
  // `exposure` with each value replaced by the offered one nearest within a
  // stop; unchanged without a camera.
  common::ExposureSetting snapToChoices(const common::ExposureSetting& exposure) const override;
  CameraExposureChoices cameraChoiceValues() const;
  std::optional<CameraValueRange<std::int64_t>> isoRange() const;
  std::optional<CameraValueRange<double>> apertureRange() const;
  std::optional<CameraValueRange<double>> shutterRange() const;
  // The raw choice nearest to `target` within a stop, kept in writtenValues
  // under `label` and logged; throws "camera cannot be set to " + label.
  std::int64_t chooseRaw(const std::vector<std::int64_t>& choices,
                         const std::function<std::optional<double>(std::int64_t)>& valueOf, const std::string& label,
                         double target);

  // --- frames and camera brackets ------------------------------------------------
  // Timing of one frame: the least time the shutter is held, the pause
  // between readiness and capture-count looks, and the shutter confirmation's
  // pause and its limits.
  static constexpr std::chrono::milliseconds kMinimumHold{150};
  static constexpr std::chrono::milliseconds kFramePause{120};
  static constexpr std::chrono::milliseconds kShutterConfirmPause{40};
  // Takes one frame: the body leaves a bracket drive first, is waited for
  // until ready and shows the written shutter, is pressed for the frame's
  // time (at least kMinimumHold) and released; then the frame's end is
  // awaited and its entry written. Throws "camera_changed_during_run",
  // "camera not connected", or what the press or release threw.
  QCoro::Task<> fire(common::ExposureSetting frame, std::function<void()> onShutter = {},
                     std::function<void()> onExposureEnd = {}) override;
  // Shoots `count` frames around `centre`, `stepEv` apart, with the body's
  // own bracket on one press: the number it took, or none when the frames
  // must be dialled one by one (the reason is logged). Throws only
  // "camera_changed_during_run".
  QCoro::Task<std::optional<int>> fireBracket(common::ExposureSetting centre, int count,
                                              std::function<void()> onShutter, double stepEv) override;
  // The bracket the body is set to as (shots, step EV): for a body with its
  // own exposure bracket the schedule's bracket shots and that step when the
  // shots are above 1, else its decoded drive mode.
  std::optional<std::pair<int, double>> cameraBracket() const;
  // Leaves a bracket drive for the make's single-frame drive while drive
  // writes are allowed.
  QCoro::Task<> ensureSingleDrive(CameraDriver& camera);
  // Waits until the body shows lastWantedShutter, writes it again once when
  // it does not; answers the ms of the first wait.
  QCoro::Task<std::int64_t> confirmShutter(CameraDriver& camera);
  QCoro::Task<> fireSteps(CameraDriver& camera, common::ExposureSetting frame, std::function<void()> onShutter,
                          std::function<void()> onExposureEnd);
  // Waits, bounded by the slowest frame seen, until the body counts the
  // frame or reports ready after busy; answers the ms waited.
  QCoro::Task<std::int64_t> waitFrameDone(CameraDriver& camera, std::optional<std::int64_t> countBefore);
  // Whether the current camera shows `wantedRaw`, or a shutter time within
  // 0.1 % of it.
  bool shutterMatches(const CameraDriver& camera, std::int64_t wantedRaw) const;
  // Sets the body's drive mode and confirms it took; a refusal or a body that
  // keeps its drive stops drive writes for the run.
  QCoro::Task<bool> moveDrive(std::int64_t value);
  // Waits for the body to count `shots` frames after countBefore, holding on
  // while it keeps counting; answers how many it counted.
  QCoro::Task<int> waitBracketFrames(CameraDriver& camera, std::int64_t countBefore, int shots,
                                     common::ExposureSetting centre, double stepEv);

  // --- the picture of a metered frame ---------------------------------------------
  // Whether the current camera can hand its captures back to the host.
  bool canFetchCaptures() const;
  // Arms the current camera to hand back the next capture, after giving up
  // an earlier arming: true when it agreed and is still the current camera
  // of the same connection; otherwise the arming is released again. False
  // without a connected camera.
  QCoro::Task<bool> armCaptureFetch();
  // Gives the arming up.
  QCoro::Task<> disarmCaptureFetch();
  // The armed camera's capture, when it is still the current camera of the
  // same connection before and after the fetch; one arming serves one fetch.
  QCoro::Task<std::optional<std::vector<std::uint8_t>>> fetchFeedbackCapture();
  // The camera armed for the hand-back and the connection generation then.
  std::shared_ptr<CameraDriver> feedbackCamera;
  std::optional<std::int64_t> feedbackGeneration;

  // --- the capture source --------------------------------------------------------
  std::string linkLabel() const override;
  std::string sourceId() const override { return "camera:" + cameraKey(); }
  bool connected() const override { return isConnected(); }
  std::string displayName() const override { return modelLabel(); }
  std::string detailText() const override { return {}; }
  std::optional<int> batteryPercent() const override;
  bool bracketDriveLocked() const override { return cameraBracketLocked(); }
  bool canRecordVideo() const override { return canRecordMovie(); }
  void wake() override;
  QCoro::Task<> fireTestShot() override { return primeAndTestFire(); }
  QCoro::Task<> startBurst() override { return holdShutter(); }
  QCoro::Task<> stopBurst() override { return releaseShutter(); }
  QCoro::Task<> startRecording() override { return startMovie(); }
  QCoro::Task<> stopRecording() override { return stopMovie(); }
  bool busy() const override { return isBusy(); }
  // The camera copies its stills to the host; false without a camera.
  bool deliversToComputer() const override;
  std::int64_t framesHeldForComputer() const override { return pendingHostImages().value_or(0); }
  // Switches the current camera to card-only saving, then re-reads it so
  // that the change shows; the manager's "not connected" without a camera.
  QCoro::Task<> saveToCardOnly() override;
  QCoro::Task<> applyExposure(common::ExposureSetting target, std::optional<common::ExposureSetting> current) override {
    return applyExposureSettings(std::move(target), std::move(current));
  }

  // --- the run's record ----------------------------------------------------------
  const std::shared_ptr<CameraLease>& lease() const { return lease_; }
  const std::shared_ptr<CameraDriver>& runCamera() const { return runCamera_; }
  std::optional<std::int64_t> runStartCaptureCount() const { return runStartCaptureCount_; }
  std::int64_t framesFired = 0;
  std::int64_t slowestFrameDoneMs = 0;
  std::int64_t slowestShutterConfirmMs = 0;
  std::optional<double> overheadAverageMs;
  // What the last exposure write took; the next overhead sample consumes it.
  std::int64_t lastApplyMs = 0;
  // Set by the user of the controller: for a Sony body, hold the driver's
  // transfers to the host for the run.
  bool holdHostTransfers = false;
  bool hostTransfersHeld() const { return hostTransfersHeld_; }
  // False once a camera bracket fell back to frame-by-frame in this run.
  bool cameraBracketAllowed = true;
  // Wall-clock microseconds of the last shutter release.
  std::optional<std::int64_t> lastReleaseAt;
  std::int64_t lastReadyWaitMs = 0;
  // The drive mode this controller last wrote, and whether it may write one.
  std::optional<std::int64_t> driveSetByRun;
  bool driveWritable = true;
  // The exposure axes whose "no choices" note was written in this run.
  std::set<std::string> axesNotedWithoutChoices;
  std::optional<std::int64_t> lastWantedShutter;
  // Property label ("ISO 400", "f/8.0", "2.0s") → the raw value written for it,
  // in the order first written.
  std::vector<std::pair<std::string, std::int64_t>> writtenValues;
  // Keeps `raw` for `label`, replacing the value of a label written before.
  void noteWrittenValue(const std::string& label, std::int64_t raw);
  // Each written value as label "=0x" hexadecimal raw value, joined by a blank.
  std::string writtenValuesText() const;

 private:
  void releaseRunClaim();
  // Clears the feedback fields when they still name `camera`.
  void forgetFeedbackCamera(const std::shared_ptr<CameraDriver>& camera);
  // The press and the release with the run's lease, without a half press.
  QCoro::Task<> pressForFrame(bool pressed);
  // Refreshes `camera`; answers false when it did not answer.
  static QCoro::Task<bool> refreshed(CameraDriver& camera);
  QCoro::Task<std::optional<int>> fireCanonBracket(CameraDriver& camera, common::ExposureSetting centre, int count,
                                                   std::function<void()> onShutter, double stepEv);
  // The outcome of a press that shot `taken` of `count` frames.
  std::optional<int> bracketOutcome(int taken, int count, double stepEv);
  // After a failed bracket: logs it, releases ignoring the release's error.
  QCoro::Task<> abandonBracket(const std::string& error);
  // Runs `action` unless `choices` is empty; an error is logged and kept in
  // `failures`.
  QCoro::Task<> writeExposureAxis(const std::string& axis, const std::vector<std::int64_t>& choices,
                                  std::function<QCoro::Task<>()> action, std::vector<std::string>& failures);

  CameraConnectionManager& manager_;
  CameraClock& clock_;
  bool running_ = false;
  std::shared_ptr<CameraDriver> runCamera_;
  std::shared_ptr<CameraLease> lease_;
  bool hostTransfersHeld_ = false;
  std::optional<std::int64_t> runStartCaptureCount_;
  std::deque<ShotFrameRecord> pendingFrameEntries_;
};

// Whether a frame, a bracket or a manual press is on the shutter, process-wide;
// it only informs isBusy.
bool shootControllerFiring();
void setShootControllerFiring(bool firing);

// The controller over the process's manager, made on first use and kept
// for the process; the camera-remote features and the runners share it.
const std::shared_ptr<CameraShootController>& processShootController();

}  // namespace orvane::camera
