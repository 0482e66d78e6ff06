#pragma once

#include <qcoro/qcorotask.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "camera/camera_driver.h"
#include "camera/connections/camera_clock.h"
#include "camera/drivers/core/fujifilm_property_memory.h"
#include "camera/drivers/core/live_view_failure_count.h"
#include "camera/ptp/core/ptp_device_info.h"
#include "camera/ptp/core/ptp_ip_packet.h"
#include "camera/ptp/ptp_transport.h"

namespace orvane::camera {

// The object under which a Fujifilm body offers its live-view frame.
inline constexpr std::uint32_t kFujifilmLiveViewObject = 0x80000001;

// The driver of Fujifilm bodies, over USB through the host or over Wi-Fi
// with PTP/IP. Fujifilm bodies describe their exposure settings through
// standard property descriptors: every 1.2 s the driver asks for six of
// them and builds the camera status from the answers. Diru view is paced
// to the body: each frame is asked for a little before the body has it
// ready. UI loop only.
class FujifilmCameraDriver : public CameraDriver,
                             public CameraShutter,
                             public CameraExposureControl,
                             public CameraLiveView,
                             public CameraPtpAccess {
 public:
  // The opener of a body on Wi-Fi: PTP/IP to its host, introduced with the vendor word "fuji".
  static PtpTransportOpener wifiTransportOpener(std::string host, std::uint16_t port = kPtpIpPort);

  explicit FujifilmCameraDriver(PtpTransportOpener openTransport, CameraClock& clock = loopCameraClock());
  ~FujifilmCameraDriver() override;

  CameraBrand brand() const override { return CameraBrand::fuji; }
  std::string cameraName() const override;
  // Opens the link and the session, reads the DeviceInfo, switches the body
  // to computer control (PC Mode, USB priority), reads the status once and
  // starts the poll.
  QCoro::Task<> connect() override;
  QCoro::Task<> close() override;
  void dispose() override;
  bool connected() const override { return transport_ != nullptr; }
  CameraShutter* shutter() override { return this; }
  CameraExposureControl* exposureControl() override { return this; }
  CameraLiveView* liveView() override { return this; }
  CameraPtpAccess* ptpAccess() override { return this; }

  // Reads the six descriptors, after any running frame fetch, and answers
  // the latest status; a broken link throws.
  QCoro::Task<CameraStatus> readStatus() override;
  // The descriptor of one property; none (logged) for a refusal or bytes
  // that cannot be read. A property the body does not support is asked
  // once a connection.
  QCoro::Task<std::optional<PtpPropDesc>> getFujifilmPropDesc(std::uint16_t code);
  // The poll tick's read: an error is logged, never thrown.
  QCoro::Task<> pollFujifilmGuarded();

  // Writes one property with SetDevicePropValue, encoded by its remembered
  // data type, after closing an open live-view capture; DeviceBusy is
  // retried within 3 s; any other refusal throws a state error
  // "set failed: 0x…". An accepted write is followed by a status read.
  QCoro::Task<> setFujifilmProperty(std::uint16_t code, std::int64_t value);
  QCoro::Task<> setShutterSpeed(std::int64_t code) override;
  QCoro::Task<> setAperture(std::int64_t code) override;
  QCoro::Task<> setIso(std::int64_t code) override;
  // A capture with the standard InitiateCapture on the press; the release needs nothing.
  QCoro::Task<> pressShutter(bool pressed, bool halfPressFirst = true) override;

  QCoro::Task<> startLiveView() override;
  QCoro::Task<> stopLiveView() override;
  // Stops the ticks and closes an open live-view capture.
  QCoro::Task<> stopFujifilmLiveView();
  // One live-view frame: opened, waited for, fetched, deleted and
  // published, or counted as failed.
  QCoro::Task<> fujifilmLiveViewTick();
  // Sets the pause before the next frame from the time the last one needed to become ready.
  void paceFujifilmLiveView(std::chrono::milliseconds readyAfter);
  void noteFujifilmLiveViewFailure(const std::string& reason);
  std::chrono::milliseconds liveViewWait() const { return liveViewWait_; }
  bool liveViewWorked() const { return liveViewWorked_; }
  bool liveViewRunning() const { return liveViewTimer_ != nullptr; }
  int liveViewFailures() const { return liveViewFailures_.failures(); }
  int inFlight() const { return inFlight_; }

  bool exposureWritable() const override { return true; }
  // The ranges of the values the body offers, as last read.
  CameraExposureRanges exposureRanges() const override { return exposureRangesOf(brand(), latestStatus()); }
  bool eventsNeedPolling() const override { return true; }
  std::shared_ptr<PtpTransport> ptpTransport() const override { return transport_; }
  // The current values and choices of the last status read.
  std::map<std::uint32_t, std::int64_t> propertyValues() const override;
  std::map<std::uint32_t, std::vector<std::int64_t>> propertyChoices() const override;
  const FujifilmPropertyMemory& properties() const { return memory_; }

 private:
  QCoro::Task<> connectSteps();
  QCoro::Task<> writeFujifilmProperty(std::uint16_t code, std::int64_t value);
  QCoro::Task<> switchToComputerControl(const std::optional<PtpDeviceInfo>& info);
  QCoro::Task<> logPriorityMode();
  QCoro::Task<bool> openLiveViewCapture();
  QCoro::Task<> closeLiveViewCapture();
  // Waits for a running frame fetch to end.
  QCoro::Task<> waitForFrameFetch();

  PtpTransportOpener openTransport_;
  CameraClock& clock_;
  std::shared_ptr<PtpTransport> transport_;
  std::string modelName_;
  FujifilmPropertyMemory memory_;
  bool frameFetchRunning_ = false;
  int inFlight_ = 0;
  bool captureOpen_ = false;
  bool priorityModeLogged_ = false;
  std::chrono::milliseconds liveViewWait_{0};
  bool liveViewWorked_ = false;
  LiveViewFailureCount liveViewFailures_{"fuji"};
  std::unique_ptr<CameraTimer> pollTimer_;
  std::unique_ptr<CameraTimer> liveViewTimer_;
};

}  // namespace orvane::camera
