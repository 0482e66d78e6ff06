/*
 * Answers PTP transactions in memory, without a socket, and keeps a record of them. Each
 * transaction gets its reply from a scripted response or from the few operations modelled here,
 * and the reply's data then passes through the fault switches. A stalled caller is suspended on a
 * completer until the stall is released or the link drops. The completers and the answers held by
 * the switches form two lists in the same order, which is what pairs them up again.
 */
#include "support/devices/ptp/ptp_session_simulator.h"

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
  std::uint32_t value = 0;
  // Takes at most the first four bytes, from the highest down: 90 01 gives 0x0190, which is 400.
  for (std::size_t i = data.size() < 4 ? data.size() : 4; i > 0; --i) value = value << 8 | data[i - 1];
  return value;
}

}  // namespace

void PtpSessionSimulator::answerNext(std::uint16_t operation, std::vector<std::uint16_t> responses) {
  auto& queue = scripted_[operation];
  queue.insert(queue.end(), responses.begin(), responses.end());
}

std::optional<std::uint32_t> PtpSessionSimulator::writtenProperty(std::uint32_t property) const {
  const auto found = written_.find(property);
  if (found == written_.end()) return std::nullopt;
  return found->second;
}

void PtpSessionSimulator::queueCanonRecord(std::uint32_t type, const QByteArray& payload) {
  // The size includes the two header fields, so a value record with its 8-byte payload announces
  // 16.
  appendUint32Le(canonEvents_, static_cast<std::uint32_t>(8 + payload.size()));
  appendUint32Le(canonEvents_, type);
  canonEvents_ += payload;
}

void PtpSessionSimulator::queueCanonValue(std::uint32_t property, std::uint32_t value) {
  QByteArray payload;
  appendUint32Le(payload, property);
  appendUint32Le(payload, value);
  queueCanonRecord(ptp::kCanonPropValueChanged, payload);
}

void PtpSessionSimulator::queueCanonAllowedList(std::uint32_t property, const std::vector<std::uint32_t>& values,
                                                std::uint32_t elementType) {
  QByteArray payload;
  appendUint32Le(payload, property);
  appendUint32Le(payload, elementType);
  appendUint32Le(payload, static_cast<std::uint32_t>(values.size()));
  for (std::uint32_t value : values) appendUint32Le(payload, value);
  queueCanonRecord(ptp::kCanonAvailListChanged, payload);
}

// A scripted response replaces the whole operation: a property write is not stored, and queued
// Canon records stay for the next event request.
camera::PtpReply PtpSessionSimulator::answer(const Transaction& transaction) {
  auto scripted = scripted_.find(transaction.operation);
  if (scripted != scripted_.end() && !scripted->second.empty()) {
    const std::uint16_t response = scripted->second.front();
    scripted->second.pop_front();
    return {response, {}};
  }
  switch (transaction.operation) {
    case ptp::kSonySetControlDeviceA: {
      if (transaction.parameters.size() != 1 || transaction.data.empty()) return {ptp::kInvalidDevicePropValue, {}};
      const std::uint32_t property = transaction.parameters[0];
      // A refused property is turned away before the write is stored, so writtenProperty() keeps
      // its earlier value or stays empty.
      if (const auto refusal = refusals_.find(property); refusal != refusals_.end()) return {refusal->second, {}};
      written_[property] = littleEndianValue(transaction.data);
      return {ptp::kOk, {}};
    }
    case ptp::kCanonGetEvent: {
      // Taking the records out empties the queue, so each one is delivered in a single batch.
      QByteArray events = std::exchange(canonEvents_, {});
      // Every batch ends with a record of size 8 and type 0.
      appendUint32Le(events, 8);
      appendUint32Le(events, 0);
      return {ptp::kOk, dataOf(events)};
    }
    default: return {ptp::kOperationNotSupported, {}};
  }
}

QCoro::Task<camera::PtpReply> PtpSessionSimulator::transact(std::uint16_t operation,
                                                            std::vector<std::uint32_t> parameters,
                                                            std::vector<std::uint8_t> data) {
  // Inside a coroutine the exception is kept in the task and reaches the caller when it awaits.
  if (!linkUp_) linkLost();
  transactions_.push_back({operation, std::move(parameters), std::move(data)});
  // The operation takes effect before the faults are applied, so a write whose answer is held or
  // lost has still been stored.
  camera::PtpReply reply = answer(transactions_.back());
  // The outcome alone cannot tell a held answer from one with no data, as both have empty bytes
  // and no drop; the stall flag decides.
  const bool stalled = faults_.stalled();
  const FaultSwitches::Outcome outcome = faults_.pass(bytesOf(reply.data));
  if (outcome.dropLink) {
    dropLink();
    linkLost();
  }
  if (!stalled) {
    reply.data = dataOf(outcome.send);
    co_return reply;
  }
  platform::Completer<QByteArray> later;
  held_.push_back(later);
  // The response code waits in the suspended coroutine; only the data comes through the completer.
  reply.data = dataOf(co_await later);
  co_return reply;
}

void PtpSessionSimulator::releaseStalled() {
  std::vector<QByteArray> replies = faults_.release();
  // Emptied before any completion, because a resumed caller may start another transaction and add
  // to held_ while this loop runs.
  std::vector<platform::Completer<QByteArray>> waiting = std::exchange(held_, {});
  for (std::size_t i = 0; i < waiting.size() && i < replies.size(); ++i) waiting[i].complete(replies[i]);
}

void PtpSessionSimulator::dropLink() {
  // Set before the waiting callers are failed, so that one which retries at once finds the link
  // down.
  linkUp_ = false;
  // Discards the held answers and ends the stall; the callers waiting for them get an error
  // instead.
  faults_.release();
  for (auto& waiting : std::exchange(held_, {})) {
    waiting.completeError(std::make_exception_ptr(
        camera::CameraError(camera::CameraErrorKind::notConnected, "PTP link to the simulated body dropped")));
  }
}

}  // namespace orvane::testing::devices
