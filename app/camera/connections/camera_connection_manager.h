#pragma once

#include <qcoro/qcorotask.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "camera/camera_driver.h"
#include "camera/connections/camera_clock.h"
#include "camera/connections/camera_lease.h"
#include "camera/connections/saved_camera.h"
#include "common/state/hardware_lease_registry.h"
#include "platform/core/listenable.h"
#include "platform/core/shared_completer.h"
#include "platform/core/stream.h"
#include "platform/core/value_notifier.h"

namespace orvane::camera {

// Builds a fresh driver for one connect; the driver opens its transport
// itself when it connects.
using CameraDriverFactory = std::function<std::shared_ptr<CameraDriver>()>;

// A camera kept connected in the background while another one is active.
// Its id, link and saved-camera id come back with it when it is resumed.
struct ParkedCamera {
  std::string id;  // "cam" + the manager's running number
  std::shared_ptr<CameraDriver> camera;
  CameraLink link = CameraLink::usb;
  std::string model;  // the driver's name when it was parked
  std::optional<std::string> savedId;
  std::unique_ptr<CameraTimer> heartbeatTimer;
  int failedHeartbeats = 0;
};

// How a saved camera reaches its driver: the factory per make and link, and
// what that choice needs from outside (the host's USB cameras, the Bluetooth
// devices around). Filled by the driver factories; a connect of a saved
// camera without it fails "not available".
struct SavedCameraConnector {
  // The factory for the saved camera, or the refusal text that sets the
  // link state disconnected ("missing host", "camera not plugged in",
  // "camera not found over BLE", "Panasonic does not support BLE", ...).
  struct Choice {
    CameraDriverFactory factory;
    std::string refusal;
  };
  std::function<QCoro::Task<Choice>(const SavedCamera&)> choose;
};

// What the manager works with; the process's own unless a test gives others.
struct CameraConnectionServices {
  CameraClock* clock = nullptr;
  common::HardwareLeaseRegistry* hardware = nullptr;
};

// The shutter time of the driver's latest status, for its brand, in whole
// microseconds; 0 without a status, a code or a positive, finite value.
std::chrono::microseconds cameraShutterDuration(const CameraDriver& driver);

// The one owner, for the whole process, of the connection to photographic
// cameras: one active camera, up to three parked ones, a 10 s heartbeat on
// each, the shutter serialised and the camera lent to long owners through a
// lease bound to the connection generation. Runs on the UI loop; no locks.
// Listeners are told synchronously, so that they see every state a connect
// passes through (a failure's error before the resumed parked camera).
//
// Refusals are CameraError state errors: "not connected", "shutter already
// active", "camera_busy", "camera_changed_during_run", and through the
// lease table "camera_lease_unavailable", "camera_lease_expired",
// "camera_connection_generation_changed"; the hardware registry throws
// "hardware_busy".
class CameraConnectionManager : public platform::Listenable {
 public:
  static constexpr std::chrono::milliseconds kHeartbeatPeriod{10'000};
  static constexpr std::chrono::milliseconds kDefaultPress{150};
  static constexpr int kMaxParkedCameras = 3;

  // The process's manager, created on first use.
  static CameraConnectionManager& instance();

  explicit CameraConnectionManager(CameraConnectionServices services = {});
  ~CameraConnectionManager() override;

  // --- state ---------------------------------------------------------------
  const std::shared_ptr<CameraDriver>& driver() const { return driver_; }
  std::int64_t connectionGeneration() const { return connectionGeneration_; }
  CameraLeaseTable& leaseTable() { return *leaseTable_; }
  CameraLinkState linkState() const { return linkState_; }
  const std::optional<std::string>& lastConnectionError() const { return lastConnectionError_; }
  bool connecting() const { return connecting_; }
  bool shutterHeld() const { return shutterHeld_; }
  bool shotInProgress() const { return shotInProgress_.has_value(); }
  std::optional<std::int64_t> latchedHoldStart() const { return latchedHoldStart_; }
  int heartbeatMisses() const { return heartbeatMisses_; }
  std::int64_t creationTime() const { return creationTime_; }

  // Stores the link state and the last connection error (none clears it) and
  // notifies.
  void setLinkState(CameraLinkState state, std::optional<std::string> error = std::nullopt);

  // The active camera's id, link and saved-camera id while connected with a
  // driver, else none.
  std::optional<std::string> activeCameraId() const;
  std::optional<CameraLink> activeCameraLink() const;
  std::optional<std::string> activeSavedCameraId() const;
  void setActiveSavedCameraId(std::optional<std::string> id);
  // Parked cameras, plus one when connected with a driver.
  int cameraCount() const;
  // Newest first.
  std::vector<std::shared_ptr<const ParkedCamera>> parkedCameras() const;
  std::optional<CameraStatus> latestCameraStatus() const;
  // Clears the last connection error without notifying.
  void takeLastConnectionError() { lastConnectionError_.reset(); }
  // True while a lease, a shot, a latched hold or a held shutter keeps the
  // camera, or the body records a movie or refuses commands now.
  bool isCameraBusy() const;
  // The make of the latest camera that connected.
  std::optional<CameraBrand> lastConnectedBrand() const { return lastConnectedBrand_; }

  platform::ListenerHandle addListener(std::function<void()> listener) override;

  // --- session keys --------------------------------------------------------
  std::string cameraSessionKey() const;
  // "ptp:" + manufacturer + ":" + model + ":" + serial, URI-component
  // encoded, from the driver's DeviceInfo; none without a usable serial.
  std::optional<std::string> deviceSerialKey(const CameraDriver& driver) const;
  // "camera:" + cameraSessionKey(): the key of the hardware lease registry.
  std::string cameraHardwareKey() const;
  // Throws "hardware_busy" while another job holds cameraHardwareKey().
  void requireHardwareFree() const;

  // --- connecting, parking, disconnecting ----------------------------------
  // Connects a new camera; the active one is parked first (or, before Wi-Fi,
  // Wi-Fi sessions are closed). Does nothing while another connect runs.
  // When the active camera cannot be parked it stays active, with the
  // failure as the last connection error.
  QCoro::Task<> connectWithDriver(CameraDriverFactory factory, CameraLink link);
  // Picks the saved camera's factory and connects it; true when connected
  // with a driver afterwards.
  QCoro::Task<bool> connectSavedCamera(SavedCamera camera);
  void setSavedCameraConnector(SavedCameraConnector connector) { savedCameraConnector_ = std::move(connector); }
  const SavedCameraConnector& savedCameraConnector() const { return savedCameraConnector_; }
  QCoro::Task<> closeWifiSessions(std::optional<CameraLink> previousLink);
  // Fails, leaving the camera active, when its held shutter will not release.
  QCoro::Task<> parkActiveCamera();
  QCoro::Task<> resumeParkedCamera(std::string id);
  QCoro::Task<> resumeNewestParkedCamera();
  QCoro::Task<> dropParkedCamera(std::shared_ptr<const ParkedCamera> parked);
  QCoro::Task<> disconnectCameraSession(bool keepGoing = false);
  QCoro::Task<> disconnectAllCameras();
  // Makes the virtual camera the active one when it is active or parked; the
  // other parked virtual cameras are dropped.
  QCoro::Task<bool> useVirtualCamera();

  // --- heartbeats ----------------------------------------------------------
  void startHeartbeat();
  void startParkedHeartbeat(ParkedCamera& parked);
  QCoro::Task<> probeActiveCamera();
  QCoro::Task<> probeParkedCamera(std::shared_ptr<const ParkedCamera> parked);
  // After the host's device list changed: the USB cameras that do not answer
  // are dropped.
  QCoro::Task<> recheckAfterDeviceListChange();

  // --- shutter -------------------------------------------------------------
  // One press of `press` length. "not connected" and "shutter already active"
  // come as failed tasks; the hardware and lease checks throw at once.
  QCoro::Task<> shoot(std::chrono::milliseconds press = kDefaultPress,
                      std::shared_ptr<CameraLease> lease = nullptr);
  // Presses or releases the shutter and keeps it there.
  QCoro::Task<> holdShutter(bool pressed, std::shared_ptr<CameraLease> lease, bool halfPressFirst = true);
  // Before `driver` is parked or dropped: releases the shutter it holds down,
  // ends its shot in progress and waits for it, and, when it is the active
  // camera, ends its latched hold. Only a refused release of the held shutter
  // fails the call, after the holder is cleared; parking then stops, while
  // dropping a camera ignores it.
  QCoro::Task<> releaseShutterHolds(std::shared_ptr<CameraDriver> driver);
  // Records the start of a latched (bulb) hold unless one is recorded.
  void startBulbHold(std::int64_t startMicros);
  // Ends the latched hold; a second call while one end runs joins it.
  QCoro::Task<> endBulbHold();

  // --- leases --------------------------------------------------------------
  void verifyCameraLease(const CameraLease* lease) const;
  std::shared_ptr<CameraLease> acquireCaptureLease(const std::shared_ptr<CameraDriver>& driver,
                                                   const std::string& ownerId = "scheduled_capture");
  // Releases the capture-run lease, after the shot in progress when one runs.
  void releaseCaptureLease();
  const std::shared_ptr<CameraLease>& captureRunLease() const { return captureRunLease_; }
  void setCaptureRunLease(std::shared_ptr<CameraLease> lease) { captureRunLease_ = std::move(lease); }
  // Stops the capture run; the capture run installs it. Parking and
  // disconnecting call it before they release the run's lease.
  void setCaptureRunStopper(std::function<void()> stop) { stopCaptureRun_ = std::move(stop); }
  // Runs after every successful connect with the new driver, not awaited
  // and never fatal: the capability sweep installs it.
  void setCapabilitySweeper(std::function<void(const std::shared_ptr<CameraDriver>&)> sweep) {
    sweepCapabilities_ = std::move(sweep);
  }

  // --- commands (refused "not connected"; the lease checked first) --------
  template <typename T>
  QCoro::Task<T> runWithConnectedCamera(std::function<QCoro::Task<T>(CameraDriver&)> action,
                                        std::shared_ptr<CameraLease> lease = nullptr);
  QCoro::Task<> setIso(std::int64_t code, std::shared_ptr<CameraLease> lease = nullptr);
  QCoro::Task<> setShutterSpeed(std::int64_t code, std::shared_ptr<CameraLease> lease = nullptr);
  QCoro::Task<> setAperture(std::int64_t code, std::shared_ptr<CameraLease> lease = nullptr);
  QCoro::Task<> autofocusOnce(std::shared_ptr<CameraLease> lease = nullptr);
  // Starting needs the camera's hardware key free ("hardware_busy");
  // stopping always goes through.
  QCoro::Task<> setMovieRecording(bool recording, std::shared_ptr<CameraLease> lease = nullptr);
  QCoro::Task<> toggleMovieRecording();

  // --- saved cameras -------------------------------------------------------
  platform::ValueNotifier<std::vector<SavedCamera>>& savedCamerasNotifier() { return savedCameras_; }

  // Disconnects every camera (not awaited); the manager stays usable.
  void dispose();

 private:
  static QCoro::Task<> releaseAfterShot(CameraConnectionManager* self, platform::SharedCompleter<void> shot,
                                        std::shared_ptr<CameraLease> lease);
  static QCoro::Task<> runHoldEnd(CameraConnectionManager* self, platform::SharedCompleter<void> end);
  void notifyListeners();
  void finishLeaseRelease(const std::shared_ptr<CameraLease>& lease);
  QCoro::Task<> pressShutterFor(std::shared_ptr<CameraDriver> driver, std::chrono::milliseconds press,
                                platform::SharedCompleter<void> earlyEnd, platform::SharedCompleter<void> done);
  QCoro::Task<> endBulbHoldNow();
  QCoro::Task<> dropOldParkedCameras();
  void makeActive(std::shared_ptr<CameraDriver> driver, std::string id, CameraLink link,
                  std::optional<std::string> savedCameraId);
  std::shared_ptr<ParkedCamera> findParked(const ParkedCamera* parked) const;
  void stopRunAndReleaseLease();
  void refreshAfterShot(const std::shared_ptr<CameraDriver>& driver);
  std::string nextCameraId();

  CameraConnectionServices services_;
  CameraClock& clock_;
  common::HardwareLeaseRegistry& hardware_;

  std::shared_ptr<CameraDriver> driver_;
  std::int64_t connectionGeneration_ = 0;
  std::shared_ptr<CameraLeaseTable> leaseTable_ = std::make_shared<CameraLeaseTable>();
  std::optional<std::string> activeCameraId_;
  std::vector<std::shared_ptr<ParkedCamera>> parked_;
  int idCounter_ = 0;
  CameraLinkState linkState_ = CameraLinkState::disconnected;
  std::optional<std::string> lastConnectionError_;
  std::optional<CameraLink> activeLink_;
  std::int64_t creationTime_;
  bool shutterHeld_ = false;
  std::shared_ptr<CameraDriver> holdingDriver_;
  std::optional<std::string> activeSavedCameraId_;
  platform::Subscription statusSubscription_;
  platform::Subscription deviceListSubscription_;
  bool connecting_ = false;
  std::unique_ptr<CameraTimer> heartbeat_;
  int heartbeatMisses_ = 0;
  std::shared_ptr<CameraDriver> shotDriver_;
  std::optional<platform::SharedCompleter<void>> shotEarlyEnd_;
  std::optional<platform::SharedCompleter<void>> shotInProgress_;
  std::shared_ptr<CameraLease> captureRunLease_;
  std::optional<std::int64_t> latchedHoldStart_;
  std::optional<platform::SharedCompleter<void>> pendingHoldEnd_;

  std::function<void()> stopCaptureRun_;
  std::function<void(const std::shared_ptr<CameraDriver>&)> sweepCapabilities_;
  SavedCameraConnector savedCameraConnector_;
  platform::ValueNotifier<std::vector<SavedCamera>> savedCameras_;
  std::unique_ptr<CameraTimer> refreshSoon_;
  std::unique_ptr<CameraTimer> refreshLater_;
  std::optional<CameraBrand> lastConnectedBrand_;
  platform::ListenerList<> listeners_;
};

template <typename T>
QCoro::Task<T> CameraConnectionManager::runWithConnectedCamera(std::function<QCoro::Task<T>(CameraDriver&)> action,
                                                               std::shared_ptr<CameraLease> lease) {
  verifyCameraLease(lease.get());
  if (!driver_ || linkState_ != CameraLinkState::connected) {
    throw CameraError(CameraErrorKind::state, "not connected");
  }
  const std::shared_ptr<CameraDriver> held = driver_;
  co_return co_await action(*held);
}

}  // namespace orvane::camera
