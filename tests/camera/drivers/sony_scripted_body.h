/*
 * Plays the camera's end of PtpTransport in memory, so a driver can be tested without a device.
 * Each transaction is recorded, shown to the test's callback, kept waiting if its operation is
 * held, then answered with a scripted code or from the public fields. Tests set those fields
 * directly and may change them between transactions, because an answer is built only at the moment
 * it is sent. Nothing here locks, so test and driver must share one thread.
 */
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "camera/ptp/ptp_transport.h"
#include "platform/core/completer.h"

namespace orvane::camera::testing {

// A Sony body in process, written from the SDIO operation table: it answers
// the session script, GetAllDevicePropData with the data phase the test
// sets, SetControlDeviceA/B (recording each), GetObjectInfo, GetThumb and
// GetObject of the objects the test stores, and GetObjectHandles. Scripted
// response codes come first; a held operation waits until released.
class SonyScriptedBody : public PtpTransport {
 public:
  struct Transaction {
    std::uint16_t operation;
    std::vector<std::uint32_t> parameters;
    std::vector<std::uint8_t> data;
  };
  struct Object {
    std::vector<std::uint8_t> info;
    // Without a value, GetThumb is refused as unsupported, while GetObjectInfo and GetObject still
    // succeed for the same object.
    std::optional<std::vector<std::uint8_t>> thumb;
    std::vector<std::uint8_t> bytes;
  };

  std::string model = "ILCE-7M4";
  std::vector<std::uint8_t> properties;
  std::map<std::uint32_t, Object> objects;
  std::vector<std::uint8_t> liveViewFrame;
  std::vector<std::uint32_t> handles;
  // Called after each SetControlDevice write, to move the body's values.
  std::function<void(const Transaction&)> onControl;
  // Called for every transaction before it is answered.
  std::function<void(const Transaction&)> onTransaction;

  QCoro::Task<> close() override {
    open_ = false;
    co_return;
  }
  bool isOpen() const override { return open_; }
  std::string label() const override { return "scripted Sony body"; }
  std::string modelText() const override { return model; }

  // Codes queue per operation and are used up in order. After answerNext(0x9207, {0x2019, 0x2001})
  // the first write gets 0x2019, the second 0x2001, and the third is answered normally. A scripted
  // reply carries no data and bypasses onControl, even when its code reports success.
  void answerNext(std::uint16_t operation, std::vector<std::uint16_t> codes) {
    for (auto c : codes) scripted_[operation].push_back(c);
  }
  // Holds the answers to `operation` until release.
  void hold(std::uint16_t operation) { held_ = operation; }
  void release() {
    // The hold is lifted and the list moved out before anything completes, so a transaction
    // started during the loop neither waits nor changes the vector being walked.
    held_.reset();
    auto waiting = std::move(heldAnswers_);
    for (auto& w : waiting) w.complete();
  }
  void sendEvent(std::uint16_t code, std::vector<std::uint8_t> bytes) { events_.add({code, {}, std::move(bytes)}); }
  const std::vector<Transaction>& transactions() const { return transactions_; }
  // Includes transactions still held or refused by a scripted code, since recording comes before
  // both.
  int count(std::uint16_t operation) const {
    int n = 0;
    for (const auto& t : transactions_) n += t.operation == operation;
    return n;
  }

 protected:
  QCoro::Task<PtpContainer> exchange(Request request) override {
    Transaction t{request.operation, request.parameters, request.dataOut.value_or(std::vector<std::uint8_t>{})};
    // Recorded before any wait, so a test can see a held operation arrive. The callback gets the
    // local copy because a further transaction may reallocate the vector.
    transactions_.push_back(t);
    if (onTransaction) onTransaction(t);
    if (held_ == request.operation) {
      platform::Completer<void> waiter;
      heldAnswers_.push_back(waiter);
      co_await waiter;
    }
    // Looked up after the wait, so a code queued while the operation was held still applies to it.
    auto& scripted = scripted_[request.operation];
    if (!scripted.empty()) {
      const std::uint16_t code = scripted.front();
      scripted.pop_front();
      co_return PtpContainer{code, {}, std::nullopt};
    }
    co_return answer(t);
  }

 private:
  PtpContainer answer(const Transaction& t) {
    const auto object = [&]() -> const Object* {
      if (t.parameters.empty()) return nullptr;
      const auto found = objects.find(t.parameters[0]);
      return found == objects.end() ? nullptr : &found->second;
    };
    switch (t.operation) {
      case 0x9209:
        return {kPtpOk, {}, properties};
      case 0x9205:
      case 0x9207:
        if (onControl) onControl(t);
        return {kPtpOk, {}, std::nullopt};
      case kPtpGetObjectInfo:
        if (const Object* o = object()) return {kPtpOk, {}, o->info};
        return {kPtpInvalidObjectHandle, {}, std::nullopt};
      case kPtpGetThumb:
        if (const Object* o = object(); o && o->thumb) return {kPtpOk, {}, *o->thumb};
        return {kPtpOperationNotSupported, {}, std::nullopt};
      case kPtpGetObject:
        // This handle is served from liveViewFrame and never looked up in objects; with no frame
        // set, the reply is 0x2009.
        if (!t.parameters.empty() && t.parameters[0] == 0xFFFFC002) {
          if (liveViewFrame.empty()) return {0x2009, {}, std::nullopt};
          return {kPtpOk, {}, liveViewFrame};
        }
        if (const Object* o = object()) return {kPtpOk, {}, o->bytes};
        return {kPtpInvalidObjectHandle, {}, std::nullopt};
      // The data is a 32-bit count followed by the handles, low byte first: the single handle
      // 0x00010002 gives 01 00 00 00 02 00 01 00.
      case kPtpGetObjectHandles: {
        std::vector<std::uint8_t> data;
        const auto put = [&](std::uint32_t v) {
          for (int i = 0; i < 4; ++i) data.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        };
        put(static_cast<std::uint32_t>(handles.size()));
        for (auto h : handles) put(h);
        return {kPtpOk, {}, data};
      }
      default:
        return {kPtpOk, {}, std::nullopt};
    }
  }

  bool open_ = true;
  std::map<std::uint16_t, std::deque<std::uint16_t>> scripted_;
  std::optional<std::uint16_t> held_;
  std::vector<platform::Completer<void>> heldAnswers_;
  std::vector<Transaction> transactions_;
};

}  // namespace orvane::camera::testing
