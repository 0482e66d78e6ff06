/*
 * Runs plain PTP operations over one shared transport. connect gets it from the opener and stores
 * it; readStatus and pressShutter then reach it through requireTransport, which throws
 * notConnected until connect has stored one and again after close or dispose has emptied it. The
 * model read at connect and the battery level read later are kept as driver state.
 */
#include "camera/drivers/standard_ptp_camera_driver.h"

#include "camera/ptp/core/ptp_device_info.h"
#include "camera/ptp/ptp_device_info_memory.h"
#include "platform/core/log.h"

namespace orvane::camera {

StandardPtpCameraDriver::StandardPtpCameraDriver(CameraBrand brand, std::string defaultName,
                                                 PtpTransportOpener openTransport)
    : brand_(brand), defaultName_(std::move(defaultName)), openTransport_(std::move(openTransport)) {}

StandardPtpCameraDriver::~StandardPtpCameraDriver() = default;

// close leaves the model in place, so a body that was once connected keeps its own name
// afterwards.
std::string StandardPtpCameraDriver::cameraName() const {
  if (!model_.empty()) return model_;
  if (transport_ && !transport_->modelText().empty()) return transport_->modelText();
  return defaultName_;
}

PtpTransport& StandardPtpCameraDriver::requireTransport() const {
  if (!transport_) throw CameraError(CameraErrorKind::notConnected, "camera not connected");
  return *transport_;
}

QCoro::Task<> StandardPtpCameraDriver::connect() {
  // Stored before the DeviceInfo is checked: when a check below throws, the transport stays held
  // until close or dispose.
  transport_ = co_await openTransport_();
  platform::logLine("ridizu: transport ready (" + transport_->label() + ")");
  const PtpContainer answer = co_await transport_->send(kPtpGetDeviceInfo);
  if (!answer.ok() || !answer.data) {
    throw CameraError(CameraErrorKind::refused, "GetDeviceInfo -> " + ptpHex(answer.code));
  }
  const std::optional<PtpDeviceInfo> info = parsePtpDeviceInfo(*answer.data);
  if (!info) {
    throw CameraError(CameraErrorKind::protocol,
                      "GetDeviceInfo from " + transport_->label() + ": the dataset could not be read");
  }
  rememberDeviceInfo(*this, *info);
  model_ = info->model;
}

QCoro::Task<> StandardPtpCameraDriver::close() {
  // Emptying the member before the await makes the driver count as unconnected at once, and a
  // second close finds null and does nothing. The local pointer keeps the transport alive while it
  // closes.
  const std::shared_ptr<PtpTransport> transport = std::move(transport_);
  if (transport) co_await transport->close();
}

void StandardPtpCameraDriver::dispose() {
  transport_.reset();
  CameraDriver::dispose();
}

QCoro::Task<CameraStatus> StandardPtpCameraDriver::readStatus() {
  PtpTransport& transport = requireTransport();
  const PtpContainer answer = co_await transport.send(kPtpGetDevicePropValue, {kBatteryLevelProperty});
  // Only the first byte is used, so a payload starting with 0x57 gives 87. An empty payload is
  // skipped like a refusal, since there is no byte to read.
  if (answer.ok() && answer.data && !answer.data->empty()) {
    CameraStatus next = latestStatus();
    next.batteryLevel = (*answer.data)[0];
    publishStatus(next);
  }
  co_return CameraStatus(latestStatus());
}

QCoro::Task<> StandardPtpCameraDriver::pressShutter(bool pressed, bool) {
  // Returning before requireTransport lets a release after close pass without a throw.
  if (!pressed) co_return;
  PtpTransport& transport = requireTransport();
  // Storage 0 and format 0: the body's own choice.
  const PtpContainer answer = co_await transport.send(kPtpInitiateCapture, {0, 0});
  if (!answer.ok()) throw CameraError(CameraErrorKind::refused, "InitiateCapture -> " + ptpHex(answer.code));
}

}  // namespace orvane::camera
