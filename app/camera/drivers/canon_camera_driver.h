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
#include "camera/drivers/core/canon_property_state.h"
#include "camera/drivers/core/live_view_failure_count.h"
#include "camera/ptp/core/ptp_ip_packet.h"
#include "camera/ptp/ptp_transport.h"

namespace orvane::camera {

// Canon EOS operations this driver sends.
inline constexpr std::uint16_t kCanonSetDevicePropValueEx = 0x9110;
inline constexpr std::uint16_t kCanonSetRemoteMode = 0x9114;
inline constexpr std::uint16_t kCanonSetEventMode = 0x9115;
inline constexpr std::uint16_t kCanonGetEvent = 0x9116;
inline constexpr std::uint16_t kCanonRemoteReleaseOn = 0x9128;
inline constexpr std::uint16_t kCanonRemoteReleaseOff = 0x9129;
inline constexpr std::uint16_t kCanonEventStreamSetup = 0x913D;  // sent with 0x1FFF when the session is set up
inline constexpr std::uint16_t kCanonGetViewFinderData = 0x9153;
inline constexpr std::uint16_t kCanonZoom = 0x9158;

// The driver of Canon EOS bodies, over USB through the host or over Wi-Fi
// with PTP/IP. Canon bodies publish their settings through the EOS event
// stream: the driver polls EOS_GetEvent every 1.2 s, keeps the last value
// and allowed list of every property it has seen, and derives the camera
// status from them. Values travel as the camera's raw codes. UI loop only.
class CanonCameraDriver : public CameraDriver,
                          public CameraShutter,
                          public CameraExposureControl,
                          public CameraLiveView,
                          public CameraBrackets,
                          public CameraPtpAccess,
                          public CameraHostImages {
 public:
  // The opener of a body on Wi-Fi: PTP/IP to its host, introduced with the vendor word "canon".
  static PtpTransportOpener wifiTransportOpener(std::string host, std::uint16_t port = kPtpIpPort);

  // `shotInProgress` tells whether a capture is being driven now, for the
  // shot-time diagnostics; none reads as never.
  explicit CanonCameraDriver(PtpTransportOpener openTransport, CameraClock& clock = loopCameraClock(),
                             std::function<bool()> shotInProgress = {});
  ~CanonCameraDriver() override;

  CameraBrand brand() const override { return CameraBrand::canon; }
  std::string cameraName() const override;
  // Opens the link, sets the session and the event stream up, reads the
  // DeviceInfo, drains events until properties arrive and starts the poll.
  QCoro::Task<> connect() override;
  // Stops both timers, forgets that live view worked and closes the link.
  QCoro::Task<> close() override;
  void dispose() override;
  bool connected() const override { return transport_ != nullptr; }
  CameraShutter* shutter() override { return this; }
  CameraExposureControl* exposureControl() override { return this; }
  CameraLiveView* liveView() override { return this; }
  CameraBrackets* brackets() override { return this; }
  CameraPtpAccess* ptpAccess() override { return this; }
  CameraHostImages* hostImages() override { return this; }

  // One event poll: the latest status after applying the answered batch. A
  // camera-side refusal is logged and answers the previous status; a broken
  // link throws.
  QCoro::Task<CameraStatus> readStatus() override;
  // Sends the event-stream set-up again; never throws.
  QCoro::Task<> rearmCanonEventStream();
  // The status the held properties give.
  CameraStatus buildCanonStatus() const;
  // The poll tick's poll: an error is logged, never thrown.
  QCoro::Task<> pollCanonEventsGuarded();

  // Writes one EOS property with EOS_SetDevicePropValueEx, then polls.
  // DeviceBusy is retried 350 ms apart up to the 4th attempt or, with a
  // budget, while the budget since the first attempt lasts; any other
  // refusal throws a state error "set failed: 0x…". Without a link: a state
  // error "camera not connected".
  QCoro::Task<> setCanonProperty(std::uint32_t code, std::uint32_t value,
                                 std::optional<std::chrono::milliseconds> busyBudget = std::nullopt);
  QCoro::Task<> setIso(std::int64_t code) override;
  QCoro::Task<> setShutterSpeed(std::int64_t code) override;
  QCoro::Task<> setAperture(std::int64_t code) override;
  QCoro::Task<> setFocusMode(std::int64_t value) override;
  QCoro::Task<> setExposureMode(std::int64_t value) override;
  // Busy bodies get 12 s to take a new drive mode.
  QCoro::Task<> setDriveMode(std::int64_t value) override;
  // The application's own AEB bracket write (0xD1D9), not reported as a change made on the camera.
  QCoro::Task<> setCanonBracket(std::uint32_t value);
  // 0xD1B8: 4 records, 0 stops; the requested state stands in for the body's until it reports one.
  QCoro::Task<> setMovieRecord(bool recording) override;

  // The release button: polls first, then a half press (when asked) and a
  // full press; releasing lets go in the opposite order. An accepted
  // release ends the shot's timing.
  QCoro::Task<> pressShutter(bool pressed, bool halfPressFirst = true) override;
  QCoro::Task<> pressAutofocus(bool on) override;
  QCoro::Task<> autofocusOnce() override;

  // Live-view magnification in tenths: 10, 50 or 100. The blocks of the two
  // frames after an accepted change are logged.
  QCoro::Task<> setCanonZoom(int tenths);
  int zoomTenths() const { return zoomTenths_; }

  // Frames every 125 ms on the frame stream.
  QCoro::Task<> startLiveView() override;
  QCoro::Task<> stopLiveView() override;
  // The zoom levels setCanonZoom offers; the body gives no magnified point.
  CameraMagnifierReadings magnifierReadings() const override { return {zoomTenths_, {10, 50, 100}, {}, {}, true}; }
  QCoro::Task<> setMagnifierLevel(std::int64_t level) override { return setCanonZoom(static_cast<int>(level)); }
  void stopCanonLiveView();
  // One live-view frame: fetched, unpacked and published, or counted as failed.
  QCoro::Task<> canonLiveViewTick();
  void noteCanonLiveViewFailure(const std::string& reason);
  bool liveViewWorked() const { return liveViewWorked_; }
  bool liveViewRunning() const { return liveViewTimer_ != nullptr; }
  int liveViewFailures() const { return liveViewFailures_.failures(); }

  // What the camera report reads.
  bool exposureWritable() const override { return true; }
  // The ranges of the values the body offers, as last read.
  CameraExposureRanges exposureRanges() const override { return exposureRangesOf(brand(), latestStatus()); }
  std::optional<std::int64_t> driveMode() const override;
  bool driveModeSettable() const override;
  std::optional<double> ownBracketStepEv() const override;
  bool ownBracketWritable() const override;
  // The files the event stream reported added since the driver was made.
  std::optional<std::int64_t> captureCount() const override { return properties_.filesAdded(); }
  bool eventsNeedPolling() const override { return true; }
  std::shared_ptr<PtpTransport> ptpTransport() const override { return transport_; }
  std::map<std::uint32_t, std::int64_t> propertyValues() const override;
  std::map<std::uint32_t, std::vector<std::int64_t>> propertyChoices() const override;

  // The held EOS properties and event-stream counters.
  const CanonPropertyState& properties() const { return properties_; }
  // The end of the last accepted shutter release, in microseconds since the epoch.
  std::optional<std::int64_t> lastReleaseEnd() const { return lastReleaseEnd_; }
  bool appRecording() const { return appRecording_; }

 private:
  QCoro::Task<> connectSteps();
  QCoro::Task<> sendRelease(std::uint16_t operation, std::uint32_t stage);
  void applyBatch(const CanonEventBatch& batch);

  PtpTransportOpener openTransport_;
  CameraClock& clock_;
  std::function<bool()> shotInProgress_;
  std::shared_ptr<PtpTransport> transport_;
  std::string modelName_;
  CanonPropertyState properties_;
  bool appRecording_ = false;
  std::optional<std::int64_t> lastReleaseEnd_;
  int zoomTenths_ = 10;
  // Frames after a zoom change whose blocks are still to be logged.
  int blockLogFrames_ = 0;
  bool frameFetchRunning_ = false;
  bool releasePending_ = false;
  bool liveViewWorked_ = false;
  LiveViewFailureCount liveViewFailures_{"canon"};
  std::unique_ptr<CameraTimer> pollTimer_;
  std::unique_ptr<CameraTimer> liveViewTimer_;
};

}  // namespace orvane::camera
