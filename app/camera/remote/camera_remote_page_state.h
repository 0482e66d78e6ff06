#pragma once

#include <qcoro/qcorotask.h>

#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "camera/capture/core/capture_run_summary.h"
#include "camera/capture/core/capture_schedule.h"
#include "camera/connections/camera_clock.h"
#include "camera/connections/camera_connection_manager.h"
#include "camera/connections/saved_camera.h"
#include "camera/exposure_probe/exposure_range_probe.h"
#include "camera/remote/core/camera_error_text.h"
#include "camera/remote/core/dock_panels.h"
#include "camera/remote/core/hardware_kind.h"
#include "camera/search/discovered_camera.h"
#include "common/settings/prefixed_prefs.h"
#include "platform/core/completer.h"
#include "platform/core/listenable.h"
#include "platform/core/listener_handle.h"

class QWidget;

namespace orvane::camera {

class CaptureRunController;
class VirtualRig;

// A value the user dialled that the camera has not yet confirmed; dropped
// when its timer runs out.
struct PendingCameraValue {
  std::optional<std::int64_t> value;
  std::unique_ptr<CameraTimer> timer;
};

// The exposure values the dock's wheels write.
enum class ExposureAxis { iso, aperture, shutter };

// The value to show for `reported` while `pending` waits: the reported one
// when nothing waits, and also when it is the dialled one (which ends the
// wait); else the dialled one.
std::optional<std::int64_t> reconcilePendingValue(PendingCameraValue& pending, std::optional<std::int64_t> reported);

// What the camera page reaches beyond the camera: all optional but the manager.
struct CameraRemotePageServices {
  CameraConnectionManager* manager = nullptr;  // the process's when none
  std::shared_ptr<CaptureRunController> captureRuns;
  CameraClock* clock = nullptr;  // the loop's when none
  // Whether the signed-in user has the staff tools; none: the staff-only
  // views are not offered, while the virtual rig may still start.
  std::function<bool()> staffToolsEnabled;
  // The virtual camera's factory on a new rig; none: no virtual rig.
  std::function<CameraDriverFactory(std::shared_ptr<VirtualRig>)> virtualCamera;
  // The connecting label while the virtual rig starts.
  std::string virtualCameraName;
  // Tells the user: a failure with its chosen text and the error, and the
  // virtual rig's failure.
  std::function<void(CameraErrorText text, const std::string& error)> showConnectionError;
  std::function<void()> showVirtualRigFailed;
  // A capture run's error text and its summary sheet.
  std::function<void(const std::string& error)> showRunError;
  std::function<void(const CaptureRunSummary& summary)> showRunSummary;
  // The add-camera flow: the sheet that finds the camera to add (none when
  // dismissed; without it nothing is added), the Nikon remote pairing guide
  // (refused without it) and the message of a refused Bluetooth permission.
  std::function<QCoro::Task<std::optional<DiscoveredCamera>>()> findCameraToAdd;
  std::function<QCoro::Task<bool>()> confirmNikonRemotePairing;
  std::function<void()> showBlePermissionNeeded;
  // A camera action that failed ("The camera rejected the last command."
  // with the error), and a camera that another component holds.
  std::function<void(std::exception_ptr error)> showActionFailed;
  std::function<void()> showHardwareBusy;
  // The hardware sheet, given the staff check's answer (none: no check); it
  // gives the kind tapped, none when dismissed. Without it nothing is chosen.
  std::function<QCoro::Task<std::optional<HardwareKind>>(std::optional<bool> staffTools)> chooseHardwareKind;
  // Opens the page that connects a chosen kind other than the virtual rig;
  // without it those kinds open nothing.
  std::function<QCoro::Task<>(HardwareKind kind)> openHardware;
  // Asks whether to measure the scene's exposure limits; true only for the
  // measure button. Without it nothing is measured.
  std::function<QCoro::Task<bool>()> confirmExposureProbe;
  // The exposure probe's ways of probing one end, which need a frame
  // analyser; one not given makes those ends "not available".
  ExposureRangeProbe::Path probeStepping;
  ExposureRangeProbe::Path probeCapture;
};

// The camera-remote page's state: whether it shows the connect panel or the
// live camera, the attempt running and its error, the camera's offered and
// shown exposure values with the user's pending choices, the interval
// settings and the capture flash counter. It listens to the connection
// manager and the capture runs while the page is shown and changes nothing
// after it is closed. Operations guard against a second attempt while one
// runs. UI loop only.
class CameraRemotePageState : public platform::Listenable {
 public:
  explicit CameraRemotePageState(CameraRemotePageServices services = {});
  ~CameraRemotePageState() override;

  // --- lifecycle ------------------------------------------------------------
  // Listens, loads the saved cameras and the interval settings; with
  // `openOnLiveView` and a camera connected, shows it at once.
  void initPage(bool openOnLiveView = false);
  void disposePage();
  bool disposed() const { return disposed_; }

  // --- connection attempts --------------------------------------------------
  // Finds a camera with the add-camera sheet, saves it in place of the saved
  // entry of the same body and connects it, reconnecting it when it is the
  // one connected. A second call while one runs does nothing.
  QCoro::Task<> addCamera();
  bool addFlowBusy() const { return addFlowBusy_; }
  QCoro::Task<> connectSavedFromPage(SavedCamera camera, bool forceReconnect = false);
  QCoro::Task<> quickConnectSaved(SavedCamera camera);
  QCoro::Task<> startVirtualRig();
  // Asks for a hardware kind with the hardware sheet and acts on it: the
  // virtual rig starts here, the other kinds open their pages. Nothing
  // happens when the sheet is dismissed or the page has gone.
  QCoro::Task<> chooseHardwareKind();
  // Leaves the live camera for the connect panel, and back when connected.
  void showConnectPanel(bool show);
  // Ends the camera's session and shows the connect panel; a second call
  // while one runs does nothing, a failure is shown.
  QCoro::Task<> disconnectCamera();
  bool disconnecting() const { return disconnecting_; }

  bool attemptRunning() const { return connectingLabel_.has_value() || quickConnectingId_.has_value(); }
  // While set, the connect panel shows even when a camera is connected.
  bool connectPanelShown() const { return showConnectPanel_; }
  // The live camera shows: connected with a camera and not asked for the panel.
  bool showsLiveCamera() const;
  const std::optional<std::string>& connectingLabel() const { return connectingLabel_; }
  const std::optional<std::string>& connectingId() const { return connectingId_; }
  const std::optional<std::string>& quickConnectingId() const { return quickConnectingId_; }
  const std::optional<SavedCamera>& attemptCamera() const { return attemptCamera_; }
  const std::optional<std::string>& connectionError() const { return connectionError_; }
  // Which message tells the last connection error, for the camera attempted.
  std::optional<CameraErrorText> connectionErrorText() const;
  // The saved camera connected now, or none.
  std::optional<std::string> connectedSavedId() const;
  std::shared_ptr<CameraDriver> connectedCamera() const;
  CameraConnectionManager& manager() const { return *manager_; }

  // --- camera report --------------------------------------------------------
  // Whether a report can be asked for: a camera is connected or the last
  // attempt failed.
  bool reportAvailable() const { return connectedCamera() != nullptr || connectionError_.has_value(); }
  // A report is being prepared.
  bool reportBusy() const { return reportBusy_; }
  // Builds the camera report (with the failed attempt, when there is one) and
  // hands it as a text file to the installed report sender from `context`;
  // does nothing without a sender or while a report is being prepared.
  // Failures reach the caller after the busy flag is cleared.
  QCoro::Task<> sendCameraReport(QWidget* context);

  // --- exposure values ------------------------------------------------------
  const std::vector<std::int64_t>& isoChoices() const { return isoChoices_; }
  const std::vector<std::int64_t>& apertureChoices() const { return apertureChoices_; }
  const std::vector<std::int64_t>& shutterChoices() const { return shutterChoices_; }
  std::optional<std::int64_t> isoValue() const { return isoValue_; }
  std::optional<std::int64_t> apertureValue() const { return apertureValue_; }
  std::optional<std::int64_t> shutterValue() const { return shutterValue_; }
  PendingCameraValue& isoPending() { return isoPending_; }
  PendingCameraValue& aperturePending() { return aperturePending_; }
  PendingCameraValue& shutterPending() { return shutterPending_; }
  // A value chosen on a dock wheel: shown at once and held as pending for
  // kPendingHold (a newer choice restarts it; when it runs out the pending
  // value is dropped and the page rebuilds); the task writes it to the
  // camera and fails as the write does ("not connected", the lease errors).
  QCoro::Task<> chooseExposureValue(ExposureAxis axis, std::int64_t code);
  static constexpr std::chrono::milliseconds kPendingHold{3000};

  // --- dock -----------------------------------------------------------------
  const DockPanels& dockPanels() const { return dockPanels_; }
  // Sets the three panel flags at once; none given closes every panel.
  void setDockPanels(DockPanels panels = {});
  void toggleWheelPanel(WheelPanel panel);
  // Opens the video panel, closing the others.
  void openVideoPanel();
  // Closes the innermost open thing (see dockAfterBack).
  void dockBack();
  // The exposure section shows its wheels, else its one-line summary.
  bool exposureExpanded() const { return exposureExpanded_; }

  // --- interval and runs ----------------------------------------------------
  const CaptureSchedule& intervalSettings() const { return intervalSettings_; }
  // Reads "delay", "interval", "hold" and "shots" under "ridizu.interval.".
  void loadIntervalSettings();
  // Keeps `schedule` as the interval settings and stores its delay, gap,
  // exposure and frame count (start and end times live only in memory).
  void storeIntervalSchedule(const CaptureSchedule& schedule);
  // The interval runs the page follows; none when it follows none.
  const std::shared_ptr<CaptureRunController>& captureRuns() const { return services_.captureRuns; }
  CameraClock& clock() const { return *services_.clock; }
  // Staff-only views are offered only when the staff check answers yes.
  bool staffToolsEnabled() const { return staffCheck().value_or(false); }
  // The virtual rig's own form of the check: yes also without a staff check.
  bool virtualRigOffered() const { return staffCheck().value_or(true); }
  // The staff check's answer; none when no check is installed.
  std::optional<bool> staffCheck() const;

  // --- shutter and camera actions -------------------------------------------
  // One short press with the capture flash; a failure is only logged.
  QCoro::Task<> pressShutter();
  // Starts an interval run of the interval settings on the connected camera;
  // true when it started. A camera held by another component is told with
  // the busy message, another refusal as a failed action; other failures go
  // to the caller.
  bool startIntervalShooting();
  // Runs a one-off camera command; a failure is shown while the page is.
  QCoro::Task<> runCameraAction(std::function<QCoro::Task<>()> action);
  // Shows a failed camera action while the page is shown.
  void reportActionFailure(std::exception_ptr error) const;
  // Shot counters seen, for the capture flash: +1 for each new shot.
  int flashes() const { return flashes_; }

  // --- scene-limit probe ----------------------------------------------------
  // The connected camera offers live view.
  bool cameraHasLiveView() const;
  bool probeRunning() const { return probeRunning_; }
  const std::optional<SpotRegion>& spotRegion() const { return spotRegion_; }
  void setSpotRegion(std::optional<SpotRegion> spots);
  const std::optional<ExposureProbeEnd>& highlightReading() const { return highlightReading_; }
  const std::optional<ExposureProbeEnd>& shadowReading() const { return shadowReading_; }
  // Asks for confirmation and, when the page is still shown, the camera has
  // live view, no probe runs and both spots are marked, probes them.
  QCoro::Task<> confirmAndProbe();
  // Runs one exposure probe for the spots and keeps the readings it found
  // (a missing one keeps the previous); a failure is only logged
  // ("ridizu[spot]: probe failed: ").
  QCoro::Task<> runProbe(SpotRegion spots);
  // Waits for `extra` + 1 live-view frames, kLiveFrameWait each, and gives
  // the last: the earlier ones may predate an exposure change. Nothing when
  // a wait runs out, the page goes or the camera offers no live view.
  QCoro::Task<std::optional<std::vector<std::uint8_t>>> waitForLiveFrames(int extra = ExposureRangeProbe::kExtraFrames);
  static constexpr std::chrono::milliseconds kLiveFrameWait{4000};
  // The live view's new frame, for the wait in progress.
  void takeLiveFrame(std::vector<std::uint8_t> frame);
  // A frame wait is in progress.
  bool awaitingLiveFrame() const { return liveFrameWaiter_.has_value(); }

  platform::ListenerHandle addListener(std::function<void()> listener) override;

 private:
  using LiveFrameWaiter = platform::Completer<std::optional<std::vector<std::uint8_t>>>;
  // Ends a frame wait in progress with nothing.
  void dropLiveFrameWaiter();

  void onManagerChanged();
  void onCaptureRunChanged();
  void synchroniseWithCamera();
  void notify();
  bool shown() const { return initialised_ && !disposed_; }
  void reportEscapedFailure(const std::string& what, const std::string& error);
  CameraErrorContext errorContext() const;

  CameraRemotePageServices services_;
  CameraConnectionManager* manager_;
  bool initialised_ = false;
  bool disposed_ = false;
  bool showConnectPanel_ = true;
  bool addFlowBusy_ = false;
  std::optional<std::string> connectingLabel_;
  std::optional<std::string> connectingId_;
  std::optional<std::string> quickConnectingId_;
  std::optional<SavedCamera> attemptCamera_;
  std::optional<std::string> connectionError_;
  std::vector<std::int64_t> isoChoices_, apertureChoices_, shutterChoices_;
  std::optional<std::int64_t> isoValue_, apertureValue_, shutterValue_;
  PendingCameraValue isoPending_, aperturePending_, shutterPending_;
  DockPanels dockPanels_;
  bool exposureExpanded_ = false;
  CaptureSchedule intervalSettings_;
  common::PrefixedPrefs intervalPrefs_{"ridizu.interval."};
  std::int64_t lastRunCounter_ = 0;
  std::optional<CaptureRunSummary> lastRunSummary_;
  std::optional<std::string> lastRunError_;
  int flashes_ = 0;
  bool disconnecting_ = false;
  bool reportBusy_ = false;
  bool probeRunning_ = false;
  std::optional<SpotRegion> spotRegion_;
  std::optional<ExposureProbeEnd> highlightReading_;
  std::optional<ExposureProbeEnd> shadowReading_;
  std::optional<LiveFrameWaiter> liveFrameWaiter_;
  platform::ListenerHandle managerListening_;
  platform::ListenerHandle runListening_;
  platform::ListenerList<> listeners_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace orvane::camera
