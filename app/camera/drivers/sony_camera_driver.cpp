#include "camera/drivers/sony_camera_driver.h"

#include <cstdio>
#include <string>
#include <utility>

#include "platform/core/async.h"
#include "platform/core/log.h"

namespace orvane::camera {

namespace {

constexpr std::uint16_t kResponseOk = 0x2001;
constexpr std::uint16_t kResponseBusy = 0x2019;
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

SonyCameraDriver::SonyCameraDriver(PtpSessionOpener openSession, RetryWait waitBeforeRetry)
    : openSession_(std::move(openSession)), waitBeforeRetry_(std::move(waitBeforeRetry)) {
  if (!waitBeforeRetry_) waitBeforeRetry_ = [](std::chrono::milliseconds pause) { return platform::delay(pause); };
}

QCoro::Task<> SonyCameraDriver::connect() { session_ = co_await openSession_(); }

QCoro::Task<> SonyCameraDriver::close() {
  session_.reset();
  co_return;
}

std::vector<std::uint8_t> sonyUint16Bytes(std::uint32_t value) {
  return {static_cast<std::uint8_t>(value & 0xFF), static_cast<std::uint8_t>((value >> 8) & 0xFF)};
}

QCoro::Task<> SonyCameraDriver::writeSonyProperty(std::uint16_t operation, std::uint32_t property,
                                                  std::vector<std::uint8_t> value) {
  for (int attempt = 0;; ++attempt) {
    // Looked up at every attempt: a disconnect while waiting ends the write.
    std::shared_ptr<PtpSession> current = session_;
    if (!current) notConnected();
    const std::uint16_t response =
        (co_await current->transact(operation, std::vector<std::uint32_t>(1, property), value)).code;
    if (response == kResponseOk) co_return;
    if (isRefusal(response)) refuse(property, response);
    if (response != kResponseBusy || attempt >= kBusyRetries) fail(property, response);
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
