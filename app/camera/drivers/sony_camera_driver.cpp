#include "camera/drivers/sony_camera_driver.h"

#include <cstdio>
#include <string>
#include <utility>

#include "platform/core/async.h"
#include "platform/core/log.h"

namespace orvane::camera {

namespace {

constexpr std::uint16_t kGetAllDevicePropData = 0x9209;
constexpr int kBusyRetries = 3;
constexpr std::chrono::milliseconds kBusyRetryDelay{350};

std::string hex(std::uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%04X", static_cast<unsigned>(value));
  return text;
}

bool isRefusal(std::uint16_t response) {
  return response == 0x2005 || response == 0x2008 || response == 0x2013 || response == 0x2018;
}

// The outcomes other than OK, kept out of the coroutine below (GCC 12 cannot
// keep string literals in a coroutine frame here).
[[noreturn]] void refuse(std::uint32_t property, std::uint16_t response) {
  platform::logLine("ridizu: set 0x" + hex(property) + " answered 0x" + hex(response) + " — treating as refused");
  throw CameraError(CameraErrorKind::refused, "set refused: 0x" + hex(response));
}

[[noreturn]] void fail(std::uint32_t property, std::uint16_t response) {
  platform::logLine("ridizu: set 0x" + hex(property) + " failed 0x" + hex(response));
  throw CameraError(CameraErrorKind::failed, "set failed: 0x" + hex(response));
}

void logBusy(std::uint32_t property, int retry) {
  platform::logLine("ridizu: set 0x" + hex(property) + " busy, retry " + std::to_string(retry));
}

[[noreturn]] void notConnected() { throw CameraError(CameraErrorKind::notConnected, "camera not connected"); }

}  // namespace

SonyCameraDriver::SonyCameraDriver(PtpTransportOpener openTransport, RetryWait waitBeforeRetry)
    : openTransport_(std::move(openTransport)), waitBeforeRetry_(std::move(waitBeforeRetry)) {
  if (!waitBeforeRetry_) waitBeforeRetry_ = [](std::chrono::milliseconds pause) { return platform::delay(pause); };
}

std::string SonyCameraDriver::cameraName() const {
  const std::string model = transport_ ? transport_->modelText() : std::string();
  return model.empty() ? std::string("Sony camera") : model;
}

QCoro::Task<> SonyCameraDriver::connect() { transport_ = co_await openTransport_(); }

QCoro::Task<> SonyCameraDriver::close() {
  const std::shared_ptr<PtpTransport> closing = std::exchange(transport_, nullptr);
  if (closing) co_await closing->close();
}

QCoro::Task<CameraStatus> SonyCameraDriver::readStatus() {
  const std::shared_ptr<PtpTransport> current = transport_;
  if (!current) notConnected();
  co_await current->send(kGetAllDevicePropData);
  co_return latestStatus();
}

std::vector<std::uint8_t> sonyUint16Bytes(std::uint32_t value) {
  return {static_cast<std::uint8_t>(value & 0xFF), static_cast<std::uint8_t>((value >> 8) & 0xFF)};
}

QCoro::Task<> SonyCameraDriver::writeSonyProperty(std::uint16_t operation, std::uint32_t property,
                                                  std::vector<std::uint8_t> value) {
  for (int attempt = 0;; ++attempt) {
    // Looked up at every attempt: a disconnect while waiting ends the write.
    std::shared_ptr<PtpTransport> current = transport_;
    if (!current) notConnected();
    const std::uint16_t response =
        (co_await current->sendData(operation, std::vector<std::uint32_t>(1, property), value)).code;
    if (response == kPtpOk) co_return;
    if (isRefusal(response)) refuse(property, response);
    if (response != kPtpDeviceBusy || attempt >= kBusyRetries) fail(property, response);
    logBusy(property, attempt + 1);
    co_await waitBeforeRetry_(kBusyRetryDelay);
  }
}

QCoro::Task<> SonyCameraDriver::writeSaveDestinationHost() {
  return writeSonyProperty(kSonySetControlDeviceA, kSonySaveDestination, sonyUint16Bytes(0x10));
}

QCoro::Task<> SonyCameraDriver::writeD22C(std::uint32_t value) {
  return writeSonyProperty(kSonySetControlDeviceA, kSonyPropertyD22C, sonyUint16Bytes(value));
}

}  // namespace orvane::camera
