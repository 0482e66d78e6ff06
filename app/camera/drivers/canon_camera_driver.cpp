/*
 * Holds a Canon body's link and a running picture of its properties, built up from polled event
 * batches. A poll merges the values and allowed lists it receives into two maps, and the getters
 * read those maps without asking the camera. The link must be opened before a status is read, and
 * a property is unknown until some batch has mentioned it.
 */
#include "camera/drivers/canon_camera_driver.h"

#include <cstdio>
#include <string>
#include <utility>

#include "camera/drivers/core/canon_event_batch.h"
#include "platform/core/log.h"

namespace orvane::camera {

namespace {

// Kept out of the coroutine below (GCC 12 cannot keep string literals in a
// coroutine frame).
void logRefusedPoll(const PtpContainer& reply) {
  // A 32-bit value needs at most 8 hex digits and the terminator, so 16 characters always suffice.
  char code[16];
  std::snprintf(code, sizeof code, "%x", static_cast<unsigned>(reply.code));
  // A reply without a data phase logs "data=null", while an empty one logs "data=0".
  platform::logLine(std::string("ridizu[canon]: GetEvent -> 0x") + code + " data=" +
                    (reply.data ? std::to_string(reply.data->size()) : std::string("null")));
}

[[noreturn]] void throwNotConnected() { throw CameraError(CameraErrorKind::notConnected, "camera not connected"); }

}  // namespace

CanonCameraDriver::CanonCameraDriver(PtpTransportOpener openTransport) : openTransport_(std::move(openTransport)) {}

std::string CanonCameraDriver::cameraName() const {
  const std::string model = transport_ ? transport_->modelText() : std::string();
  return model.empty() ? std::string("Canon camera") : model;
}

// The member is assigned only once the opener succeeds; if it throws, connected() answers as
// before.
QCoro::Task<> CanonCameraDriver::connect() { transport_ = co_await openTransport_(); }

QCoro::Task<> CanonCameraDriver::close() {
  // The member is cleared before the wait, so the driver already counts as disconnected while the
  // link closes, and a second close() finds nothing to do.
  const std::shared_ptr<PtpTransport> closing = std::exchange(transport_, nullptr);
  if (closing) co_await closing->close();
}

QCoro::Task<CameraStatus> CanonCameraDriver::readStatus() {
  if (!transport_) throwNotConnected();
  co_await pollEvents();
  co_return latestStatus();
}

QCoro::Task<> CanonCameraDriver::pollEvents() {
  // This copy keeps the transport alive through the wait even if close() clears the member
  // meanwhile.
  const std::shared_ptr<PtpTransport> current = transport_;
  if (!current) co_return;
  const PtpContainer reply = co_await current->send(kCanonGetEvent);
  // An accepted reply with no bytes is treated like a refusal: logged, with the held values left
  // as they were.
  if (!reply.ok() || !reply.data || reply.data->empty()) {
    logRefusedPoll(reply);
    co_return;
  }
  std::optional<CanonEventBatch> batch = parseCanonEventBatch(*reply.data);
  if (!batch) co_return;
  // A batch carries changes, so its codes overwrite their entries and all others stay. If one
  // batch brings only ISO, the aperture from an earlier batch is still held.
  for (const auto& [code, value] : batch->values) propertyValues_[code] = value;
  for (auto& [code, list] : batch->lists) allowedValues_[code] = std::move(list);
}

// A code with no list yet gives an empty list, the same answer as a list reported empty.
std::vector<std::uint32_t> CanonCameraDriver::allowedOf(std::uint32_t code) const {
  const auto found = allowedValues_.find(code);
  return found == allowedValues_.end() ? std::vector<std::uint32_t>{} : found->second;
}

std::map<std::uint32_t, std::int64_t> CanonCameraDriver::propertyValues() const {
  return {propertyValues_.begin(), propertyValues_.end()};
}

std::map<std::uint32_t, std::vector<std::int64_t>> CanonCameraDriver::propertyChoices() const {
  std::map<std::uint32_t, std::vector<std::int64_t>> choices;
  for (const auto& [code, list] : allowedValues_) choices[code] = {list.begin(), list.end()};
  return choices;
}

std::vector<std::uint32_t> CanonCameraDriver::exposureModeChoices() const { return allowedOf(kCanonExposureMode); }

std::vector<std::uint32_t> CanonCameraDriver::focusModeChoices() const { return allowedOf(kCanonFocusMode); }

// None means that no batch has carried the drive mode yet, which differs from a reported 0.
std::optional<std::int64_t> CanonCameraDriver::driveMode() const {
  const auto found = propertyValues_.find(kCanonDriveMode);
  if (found == propertyValues_.end()) return std::nullopt;
  return found->second;
}

}  // namespace orvane::camera
