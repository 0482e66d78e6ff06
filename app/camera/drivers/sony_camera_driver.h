#pragma once

#include <qcoro/qcorotask.h>

#include <QTimer>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "camera/camera_driver.h"
#include "camera/ptp/ptp_transport.h"
#include "camera/sony/core/sony_property_set.h"
#include "camera/sony/core/sony_still_collector.h"

namespace orvane::camera {

// Sony SDIO operations and events.
inline constexpr std::uint16_t kSonySdioConnect = 0x9201;
inline constexpr std::uint16_t kSonySdioGetExtDeviceInfo = 0x9202;
inline constexpr std::uint16_t kSonySetControlDeviceA = 0x9205;
inline constexpr std::uint16_t kSonySetControlDeviceB = 0x9207;
inline constexpr std::uint16_t kSonyGetAllDevicePropData = 0x9209;
inline constexpr std::uint16_t kSonyObjectAdded = 0xC201;
inline constexpr std::uint16_t kSonyObjectRemoved = 0xC202;
inline constexpr std::uint16_t kSonyDevicePropChanged = 0xC203;
inline constexpr std::uint16_t kSonyCapturedEvent = 0xC206;
// The live-view object of GetObject.
inline constexpr std::uint32_t kSonyLiveViewObject = 0xFFFFC002;

// The time a Sony driver runs on: its pauses and its clock. Tests give a
// clock they move.
struct SonyDriverClock {
  std::function<QCoro::Task<>(std::chrono::milliseconds)> wait;
  std::function<std::chrono::steady_clock::time_point()> now;
};
SonyDriverClock loopSonyDriverClock();

// One object fetched from the body: GetObjectInfo's fields and the bytes.
struct SonyFetchedObject {
  std::optional<std::string> captureDate;
  std::vector<std::uint8_t> bytes;
  std::optional<std::string> fileName;
  std::optional<std::uint16_t> format;
};

// The driver of Sony bodies over PTP with Sony's SDIO extension (USB through
// the host or PTP/IP over Wi-Fi). Each all-properties read becomes the
// driver's state and its camera status; stills reach the host through
// Sony_ObjectAdded and the drain of held stills, and the still collector
// pairs them with the press. UI loop only.
class SonyCameraDriver : public CameraDriver,
                         public CameraShutter,
                         public CameraExposureControl,
                         public CameraLiveView,
                         public CameraPtpAccess,
                         public CameraHostImages,
                         public CameraFocusControl,
                         public CameraCaptureFetch {
 public:
  SonyCameraDriver(PtpTransportOpener transportOpener, bool overWifi = false,
                   SonyDriverClock clock = loopSonyDriverClock());
  ~SonyCameraDriver() override;

  CameraBrand brand() const override { return CameraBrand::sony; }
  std::string cameraName() const override;
  // The session script, the DeviceInfo and the first property read (over
  // Wi-Fi up to 4 attempts, n × 1.5 s apart after a transient failure).
  QCoro::Task<> connect() override;
  QCoro::Task<> close() override;
  void dispose() override;
  bool connected() const override { return transport_ != nullptr; }
  CameraShutter* shutter() override { return this; }
  CameraExposureControl* exposureControl() override { return this; }
  CameraLiveView* liveView() override { return this; }
  CameraPtpAccess* ptpAccess() override { return this; }
  CameraHostImages* hostImages() override { return this; }
  CameraFocusControl* focusControl() override { return this; }
  CameraCaptureFetch* captureFetch() override { return this; }
  // The heartbeat's round trip: a property read; without a transport it
  // throws "camera not connected" (a read itself answers the latest status).
  QCoro::Task<CameraStatus> readStatus() override;
  std::shared_ptr<PtpTransport> ptpTransport() const override { return transport_; }

  QCoro::Task<> pressShutter(bool pressed, bool halfPressFirst = true) override;
  QCoro::Task<> autofocusOnce() override { return sonyAutofocusOnce(); }
  QCoro::Task<> setIso(std::int64_t code) override { return stepSonyIsoDial(code); }
  QCoro::Task<> setShutterSpeed(std::int64_t code) override { return setSonyShutterSpeed(code); }
  QCoro::Task<> setAperture(std::int64_t code) override { return setSonyAperture(code); }
  QCoro::Task<> setFocusMode(std::int64_t value) override { return setSonyFocusMode(value); }
  QCoro::Task<> setExposureMode(std::int64_t value) override { return setSonyExposureProgram(value); }
  std::vector<std::int64_t> exposureModeChoices() const override { return exposureProgramChoices_; }
  QCoro::Task<> setDriveMode(std::int64_t value) override;
  QCoro::Task<> startLiveView() override;
  QCoro::Task<> stopLiveView() override;

  // Focus: lens steps through the near/far control (refused by the body
  // outside manual focus) and the AF area.
  bool canStepFocus() const override { return connected(); }
  bool manualFocusActive() const override { return latestStatus().focusMode == 1; }
  QCoro::Task<> stepFocus(int steps) override;
  std::vector<std::int64_t> focusModeChoices() const override { return focusModeChoices_; }
  std::vector<std::int64_t> focusAreaChoices() const override { return focusAreaChoices_; }
  QCoro::Task<> setFocusArea(std::int64_t code) override;
  // The live-view magnifier at the level and point the body reports; the
  // body names no list of levels.
  CameraMagnifierReadings magnifierReadings() const override;
  QCoro::Task<> setMagnifierLevel(std::int64_t level) override { return setSonyMagnifier(level); }
  QCoro::Task<> setMagnifier(std::int64_t level, std::int64_t x, std::int64_t y) override {
    return setSonyMagnifier(level, x, y);
  }

  bool exposureWritable() const override { return exposureControlsSettable_.value_or(false); }
  // The ranges of the values the body offers, as last read.
  CameraExposureRanges exposureRanges() const override { return exposureRangesOf(brand(), latestStatus()); }
  std::optional<std::int64_t> driveMode() const override { return driveMode_; }
  bool driveModeSettable() const override { return sonyDriveSettable(); }
  std::optional<std::int64_t> captureCount() const override { return captureCount_; }
  bool queuesStillsToHost() const override { return imagesToHost_.value_or(false); }
  std::int64_t pendingHostImages() const override { return heldStills_.value_or(0); }
  void holdHostTransfers() override { beginScheduledSonyCapture(); }
  void resumeHostTransfers() override { endScheduledSonyCapture(); }
  // Writes the still save destination "camera only".
  QCoro::Task<> saveStillsToCardOnly() override;
  // The capture hand-back is the still collection of a body that saves to
  // the host and its card.
  bool canFetchCaptures() const override { return savesToHostAndCard(); }
  QCoro::Task<bool> prepareCaptureFetch() override { return prepareSonyStillJpeg(); }
  QCoro::Task<> releaseCaptureFetch() override;
  QCoro::Task<std::optional<std::vector<std::uint8_t>>> fetchLatestCapture() override { return awaitSonyStillJpeg(); }
  std::map<std::uint32_t, std::int64_t> propertyValues() const override;
  std::map<std::uint32_t, std::string> propertyAccess() const override;
  std::map<std::uint32_t, std::vector<std::int64_t>> propertyChoices() const override;
  std::map<std::uint32_t, std::string> stringProperties() const override;

  // Queries.
  const CameraStatus& latestSonyStatus() const { return latestStatus(); }
  std::string sonyModelName() const;
  std::optional<std::int64_t> sonyZoomTenths() const { return latestStatus().magnification; }
  bool sonyMagnifierAvailable() const;
  bool sonyDriveSettable() const;
  bool savesToHostAndCard() const;
  bool bodyReportsCapturedEvent() const;
  bool overWifi() const { return overWifi_; }
  int acceptedReads() const { return acceptedReads_; }
  int destinationReports() const { return destinationReports_; }
  bool readsWholeObjects() const { return readWholeObject_; }
  std::optional<std::uint32_t> lastAddedHandle() const { return lastAddedHandle_; }
  int addedObjects() const { return addedObjects_; }
  bool afStatusChanged() const { return afStatusChanged_; }
  bool transferRunning() const { return transferRunning_; }
  bool scheduledCapture() const { return scheduledCapture_; }
  int liveViewFailures() const { return liveViewFailures_; }
  bool liveViewRunning() const { return liveViewTimer_ != nullptr; }
  // Whether a re-read after Sony_DevicePropChanged still waits for its quiet.
  bool propertyReadPending() const { return pendingPropertyReads_ > 0; }
  SonyStillCollector& stillCollector() { return stillCollector_; }

  // Reads GetAllDevicePropData, applies it and publishes a changed status;
  // answers the latest status (also when the read failed or was dropped).
  QCoro::Task<CameraStatus> readSonyProperties();
  // Sends SetControlDeviceA (0x9205) or B (0x9207) for `code` with `data`:
  // waits for a host transfer first (but for the two buttons), retries
  // DeviceBusy three times 350 ms apart; throws "camera not connected",
  // "set refused: 0x…" or "set failed: 0x…".
  QCoro::Task<> sendSonyControl(std::uint16_t operation, std::uint16_t code, std::vector<std::uint8_t> data);

  // Writes.
  QCoro::Task<> setSonyFocusMode(std::int64_t value);
  QCoro::Task<> setSonyExposureProgram(std::int64_t value);
  QCoro::Task<> setSonyAperture(std::int64_t value);
  QCoro::Task<> setSonyShutterSpeed(std::int64_t value);
  // The live-view magnifier: ratio in tenths, the point (320, 240 when the
  // body has not reported one). Throws unsupported on ILCE-1M2.
  QCoro::Task<> setSonyMagnifier(std::int64_t ratioTenths, std::optional<std::int64_t> x = std::nullopt,
                                 std::optional<std::int64_t> y = std::nullopt);
  // Turns the shutter (0xD20D) or aperture (0x5007) dial to `target`.
  QCoro::Task<> stepSonyExposureDial(std::uint16_t code, std::int64_t target);
  // Turns the ISO (0xD21E) by enumeration steps to `target`.
  QCoro::Task<> stepSonyIsoDial(std::int64_t target);
  QCoro::Task<> sonyAutofocusOnce();
  QCoro::Task<> pressSonyShutter(bool pressed);

  // Events, transfers and the scheduled capture.
  void handleSonyEvent(const PtpEvent& event);
  void applySonyProperties(const SonyPropertySet& set);
  void resetHostTransferState();
  QCoro::Task<> runHostTransfer(std::function<QCoro::Task<>()> operation);
  QCoro::Task<> startHostDrain();
  QCoro::Task<> transferAddedStill(std::uint32_t handle);
  bool collectFetchedObject(std::uint32_t handle, const SonyFetchedObject& object);
  QCoro::Task<std::optional<SonyFetchedObject>> fetchSonyObject(std::uint32_t handle);
  QCoro::Task<> drainHeldStills();
  QCoro::Task<bool> prepareSonyStillJpeg();
  QCoro::Task<std::optional<std::vector<std::uint8_t>>> awaitSonyStillJpeg();
  QCoro::Task<StillCollectionResult> awaitStillCollection();
  QCoro::Task<> disposeSonySession();
  // Answers whether no stills remain held.
  QCoro::Task<bool> drainForScheduledCapture();
  void beginScheduledSonyCapture();
  void endScheduledSonyCapture();

  // Live view.
  QCoro::Task<> sonyLiveViewTick();
  void stopSonyLiveView();
  void noteSonyLiveViewFailure(const std::string& reason);

 private:
  QCoro::Task<> openSonySession();
  QCoro::Task<> waitForHostTransfer();
  QCoro::Task<> transferOneStill(std::uint32_t handle);
  QCoro::Task<> debouncedPropertyRead(int generation);
  QCoro::Task<> stillJpegPollLoop(int session);
  // Static: called after a suspension, when the driver may be gone.
  static bool alive(const std::weak_ptr<const void>& guard) { return !guard.expired(); }
  // Throws notConnected when the driver went while an operation waited.
  static void requireAlive(const std::weak_ptr<const void>& guard);
  std::string modelKey() const;

  PtpTransportOpener transportOpener_;
  bool overWifi_;
  SonyDriverClock clock_;
  std::shared_ptr<PtpTransport> transport_;
  platform::Subscription eventSubscription_;
  int propChangedGeneration_ = 0;
  int pendingPropertyReads_ = 0;
  std::unique_ptr<QTimer> liveViewTimer_;
  bool liveViewFetchRunning_ = false;
  int acceptedReads_ = 0;
  int destinationReports_ = 0;
  int liveViewFailures_ = 0;
  bool liveViewDelivered_ = false;
  bool scheduledCapture_ = false;
  bool readWholeObject_ = false;
  bool awaitingCapture_ = false;
  std::optional<std::chrono::steady_clock::time_point> unansweredPressTime_;
  std::set<std::uint16_t> rangeCodes_;
  std::optional<std::int64_t> afStatus_;
  std::map<std::uint16_t, std::int64_t> values_;
  std::map<std::uint16_t, std::string> accessTexts_;
  std::map<std::uint16_t, SonyAccessBytes> accessBytes_;
  std::map<std::uint16_t, std::vector<std::int64_t>> choices_;
  std::map<std::uint16_t, std::string> stringValues_;
  std::vector<std::int64_t> exposureProgramChoices_;
  std::vector<std::int64_t> focusAreaChoices_;
  std::vector<std::int64_t> focusModeChoices_;
  bool afStatusChanged_ = false;
  bool fullDumpDone_ = false;
  std::size_t mostValuesRead_ = 0;
  std::int64_t captureCount_ = 0;
  std::optional<std::int64_t> driveMode_;
  std::vector<std::int64_t> driveChoices_;
  bool driveChoicesLogged_ = false;
  bool driveSettable_ = false;
  bool driveReadOnlyConfirmed_ = false;
  std::optional<std::chrono::steady_clock::time_point> exposureLockedSince_;
  bool exposureSettableKnown_ = false;
  std::optional<bool> exposureControlsSettable_;
  std::optional<bool> imagesToHost_;
  std::optional<std::int64_t> heldStills_;
  bool transferRunning_ = false;
  // The host transfer in flight: those who wait for it.
  struct RunningTransfer {
    std::vector<platform::Completer<void>> waiters;
  };
  std::shared_ptr<RunningTransfer> runningTransfer_;
  int sessionGeneration_ = 0;
  SonyStillCollector stillCollector_;
  // Those waiting for a collection's decision, and the decisions, by completion.
  std::map<int, std::vector<platform::Completer<void>>> collectionWaiters_;
  std::map<int, StillCollectionResult> decisions_;
  std::shared_ptr<RunningTransfer> stillJpegPoll_;
  std::optional<std::chrono::steady_clock::time_point> lastProbeTime_;
  bool storeUnavailable_ = false;
  std::optional<std::uint32_t> lastAddedHandle_;
  int addedObjects_ = 0;
};

}  // namespace orvane::camera
