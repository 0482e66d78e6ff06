/*
 * Answers PTP transactions in process and lets a test script, refuse, delay or break them.
 * exchange records the transaction, has answer build the reply, and passes the reply's data
 * through faults_. A stalled reply then waits on a completer in held_ until releaseStalled or
 * dropLink ends the wait. Canon records gather in canonEvents_ until a GetEvent takes them all as
 * one batch. Once linkUp_ is false, each new exchange throws.
 */
#include "support/devices/ptp_camera_sim/scripted_ptp_body.h"

#include <utility>

#include "camera/camera_error.h"
#include "support/devices/framing.h"

namespace orvane::testing::devices {

namespace {

[[noreturn]] void linkLost() {
  throw camera::CameraError(camera::CameraErrorKind::notConnected, "PTP link to the simulated body dropped");
}

QByteArray bytesOf(const std::vector<std::uint8_t>& data) {
  return QByteArray(reinterpret_cast<const char*>(data.data()), static_cast<qsizetype>(data.size()));
}

std::vector<std::uint8_t> dataOf(const QByteArray& bytes) { return {bytes.begin(), bytes.end()}; }

// A value written as a little-endian number of up to four bytes.
std::uint32_t littleEndianValue(const std::vector<std::uint8_t>& data) {
  // Goes from the last byte down, so the first ends up lowest: 0x90 0x01 gives 0x0190, which is
  // 400. Bytes after the fourth are ignored, and empty data gives 0.
  std::uint32_t value = 0;
  for (std::size_t i = data.size() < 4 ? data.size() : 4; i > 0; --i) value = value << 8 | data[i - 1];
  return value;
}

}  // namespace

void ScriptedPtpBody::answerNext(std::uint16_t operation, std::vector<std::uint16_t> responses) {
  // Codes are added behind those still waiting, so repeated calls build one longer script.
  auto& queue = scripted_[operation];
  queue.insert(queue.end(), responses.begin(), responses.end());
}

std::optional<std::uint32_t> ScriptedPtpBody::writtenProperty(std::uint32_t property) const {
  // A write that was refused or met a scripted code leaves no trace here, since answer returns
  // before storing it.
  const auto found = written_.find(property);
  if (found == written_.end()) return std::nullopt;
  return found->second;
}

void ScriptedPtpBody::queueCanonRecord(std::uint32_t type, const QByteArray& payload) {
  // The size counts the 8 header bytes as well, so a record with an empty payload says 8 and a
  // property value, with its two words, says 16.
  appendUint32Le(canonEvents_, static_cast<std::uint32_t>(8 + payload.size()));
  appendUint32Le(canonEvents_, type);
  canonEvents_ += payload;
}

void ScriptedPtpBody::queueCanonValue(std::uint32_t property, std::uint32_t value) {
  QByteArray payload;
  appendUint32Le(payload, property);
  appendUint32Le(payload, value);
  queueCanonRecord(ptp::kCanonPropValueChanged, payload);
}

void ScriptedPtpBody::queueCanonAllowedList(std::uint32_t property, const std::vector<std::uint32_t>& values,
                                                std::uint32_t elementType) {
  QByteArray payload;
  appendUint32Le(payload, property);
  appendUint32Le(payload, elementType);
  appendUint32Le(payload, static_cast<std::uint32_t>(values.size()));
  for (std::uint32_t value : values) appendUint32Le(payload, value);
  queueCanonRecord(ptp::kCanonAvailListChanged, payload);
}

camera::PtpContainer ScriptedPtpBody::answer(const Transaction& transaction) {
  // A scripted code comes before any effect: a scripted GetEvent leaves the queued Canon records
  // for the next call, and a scripted write stores nothing.
  auto scripted = scripted_.find(transaction.operation);
  if (scripted != scripted_.end() && !scripted->second.empty()) {
    const std::uint16_t response = scripted->second.front();
    scripted->second.pop_front();
    return {response, {}, std::nullopt};
  }
  switch (transaction.operation) {
    case ptp::kSonySetControlDeviceA: {
      if (transaction.parameters.size() != 1 || transaction.data.empty()) return {ptp::kInvalidDevicePropValue, {}, std::nullopt};
      const std::uint32_t property = transaction.parameters[0];
      if (const auto refusal = refusals_.find(property); refusal != refusals_.end()) return {refusal->second, {}, std::nullopt};
      written_[property] = littleEndianValue(transaction.data);
      return {ptp::kOk, {}, std::nullopt};
    }
    case ptp::kCanonGetEvent: {
      QByteArray events = std::exchange(canonEvents_, {});
      // Every batch ends with a record of size 8 and type 0.
      appendUint32Le(events, 8);
      appendUint32Le(events, 0);
      return {ptp::kOk, {}, dataOf(events)};
    }
    default: return {ptp::kOperationNotSupported, {}, std::nullopt};
  }
}

QCoro::Task<> ScriptedPtpBody::close() {
  linkUp_ = false;
  co_return;
}

QCoro::Task<camera::PtpContainer> ScriptedPtpBody::exchange(Request request) {
  if (!linkUp_) linkLost();
  // Recorded before anything can fail, so a transaction that loses the link still shows up in
  // transactions(). The reference to the last entry is used only before the co_await, as a later
  // exchange may reallocate the vector.
  transactions_.push_back(
      {request.operation, std::move(request.parameters), request.dataOut.value_or(std::vector<std::uint8_t>{})});
  camera::PtpContainer reply = answer(transactions_.back());
  const bool hadData = reply.data.has_value();
  const bool stalled = faults_.stalled();
  const FaultSwitches::Outcome outcome = faults_.pass(bytesOf(reply.data.value_or(std::vector<std::uint8_t>{})));
  if (outcome.dropLink) {
    dropLink();
    linkLost();
  }
  QByteArray sent = outcome.send;
  if (stalled) {
    platform::Completer<QByteArray> later;
    held_.push_back(later);
    sent = co_await later;
  }
  // A reply that never had data keeps none unless the faults produced bytes, while a data phase
  // emptied by them stays present and empty.
  if (hadData || !sent.isEmpty()) reply.data = dataOf(sent);
  co_return reply;
}

void ScriptedPtpBody::releaseStalled() {
  std::vector<QByteArray> replies = faults_.release();
  // Replies and waiting calls are matched by position, so each stalled exchange must add exactly
  // one completer, in order. Emptying held_ first lets a transaction that starts during the loop
  // join a fresh list.
  std::vector<platform::Completer<QByteArray>> waiting = std::exchange(held_, {});
  for (std::size_t i = 0; i < waiting.size() && i < replies.size(); ++i) waiting[i].complete(replies[i]);
}

void ScriptedPtpBody::dropLink() {
  // Cleared before the waiting calls fail, so that a caller which retries at once finds the link
  // down. The replies kept in faults_ are thrown away.
  linkUp_ = false;
  faults_.release();
  for (auto& waiting : std::exchange(held_, {})) {
    waiting.completeError(std::make_exception_ptr(
        camera::CameraError(camera::CameraErrorKind::notConnected, "PTP link to the simulated body dropped")));
  }
}

}  // namespace orvane::testing::devices
