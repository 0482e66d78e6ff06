#include "camera/drivers/canon_camera_driver.h"

#include <cstdio>
#include <string>
#include <utility>

#include "camera/drivers/core/canon_event_batch.h"
#include "platform/core/log.h"

namespace orvane::camera {

namespace {

constexpr std::uint16_t kResponseOk = 0x2001;

// Kept out of the coroutine below (GCC 12 cannot keep string literals in a
// coroutine frame).
void logRefusedPoll(const PtpReply& reply) {
  char code[16];
  std::snprintf(code, sizeof code, "%x", static_cast<unsigned>(reply.code));
  platform::logLine(std::string("ridizu[canon]: GetEvent -> 0x") + code + " data=" +
                    (reply.data.empty() ? std::string("null") : std::to_string(reply.data.size())));
}

}  // namespace

CanonCameraDriver::CanonCameraDriver(PtpSessionOpener openSession) : openSession_(std::move(openSession)) {}

QCoro::Task<> CanonCameraDriver::connect() { session_ = co_await openSession_(); }

QCoro::Task<> CanonCameraDriver::close() {
  session_.reset();
  co_return;
}

QCoro::Task<> CanonCameraDriver::pollEvents() {
  const std::shared_ptr<PtpSession> current = session_;
  if (!current) co_return;
  const PtpReply reply = co_await current->transact(kCanonGetEvent, {}, {});
  if (reply.code != kResponseOk || reply.data.empty()) {
    logRefusedPoll(reply);
    co_return;
  }
  std::optional<CanonEventBatch> batch = parseCanonEventBatch(reply.data);
  if (!batch) co_return;
  for (const auto& [code, value] : batch->values) propertyValues_[code] = value;
  for (auto& [code, list] : batch->lists) allowedValues_[code] = std::move(list);
}

std::vector<std::uint32_t> CanonCameraDriver::allowedOf(std::uint32_t code) const {
  const auto found = allowedValues_.find(code);
  return found == allowedValues_.end() ? std::vector<std::uint32_t>{} : found->second;
}

std::vector<std::uint32_t> CanonCameraDriver::exposureModeChoices() const { return allowedOf(kCanonExposureMode); }

std::vector<std::uint32_t> CanonCameraDriver::focusModeChoices() const { return allowedOf(kCanonFocusMode); }

std::optional<std::uint32_t> CanonCameraDriver::driveMode() const {
  const auto found = propertyValues_.find(kCanonDriveMode);
  if (found == propertyValues_.end()) return std::nullopt;
  return found->second;
}

}  // namespace orvane::camera
