#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "camera/camera_error.h"
#include "camera/ptp/ptp_transport.h"
#include "platform/core/completer.h"

namespace orvane::testing {

// A PTP link whose answers the test writes down per operation, from the
// command tables of the body it stands for. It keeps every request in
// order. An operation without an answer is accepted without data.
class ScriptedPtpTransport final : public camera::PtpTransport {
 public:
  struct Sent {
    std::uint16_t operation = 0;
    std::vector<std::uint32_t> parameters;
    std::optional<std::vector<std::uint8_t>> data;
    std::chrono::milliseconds timeout{0};
  };
  using Answer = std::function<camera::PtpContainer(const Sent&)>;

  // The answer to every later request of `operation` that no queued answer takes.
  void answer(std::uint16_t operation, Answer answer) { standing_[operation] = std::move(answer); }
  void answerCode(std::uint16_t operation, std::uint16_t code) {
    answer(operation, [code](const Sent&) { return camera::PtpContainer{code, {}, std::nullopt}; });
  }
  // One answer for the next request of `operation`, before the standing one.
  void queue(std::uint16_t operation, camera::PtpContainer reply) { queued_[operation].push_back(std::move(reply)); }
  void queueCode(std::uint16_t operation, std::uint16_t code) { queue(operation, {code, {}, std::nullopt}); }
  void queueData(std::uint16_t operation, std::vector<std::uint8_t> data) {
    queue(operation, {camera::kPtpOk, {}, std::move(data)});
  }
  // The link breaks: every later request throws as a lost body does.
  void breakLink() { broken_ = true; }
  // The next request of `operation` waits until the test completes the gate.
  platform::Completer<void> holdNext(std::uint16_t operation) {
    platform::Completer<void> gate;
    holds_[operation].push_back(gate);
    return gate;
  }

  const std::vector<Sent>& sent() const { return sent_; }
  std::vector<std::uint16_t> operations() const {
    std::vector<std::uint16_t> codes;
    for (const Sent& one : sent_) codes.push_back(one.operation);
    return codes;
  }
  std::size_t count(std::uint16_t operation) const {
    std::size_t n = 0;
    for (const Sent& one : sent_) n += one.operation == operation ? 1 : 0;
    return n;
  }
  void clearSent() { sent_.clear(); }

  QCoro::Task<> close() override {
    open_ = false;
    co_return;
  }
  bool isOpen() const override { return open_; }
  std::string label() const override { return "scripted body"; }
  std::string modelText() const override { return ""; }

 protected:
  QCoro::Task<camera::PtpContainer> exchange(Request request) override {
    Sent sent{request.operation, request.parameters, request.dataOut, request.timeout};
    sent_.push_back(sent);
    auto held = holds_.find(request.operation);
    if (held != holds_.end() && !held->second.empty()) {
      platform::Completer<void> gate = held->second.front();
      held->second.pop_front();
      co_await gate;
    }
    if (broken_) throw camera::CameraError(camera::CameraErrorKind::notConnected, "the link to the body dropped");
    auto queued = queued_.find(request.operation);
    if (queued != queued_.end() && !queued->second.empty()) {
      camera::PtpContainer reply = queued->second.front();
      queued->second.pop_front();
      co_return reply;
    }
    auto standing = standing_.find(request.operation);
    if (standing != standing_.end()) co_return standing->second(sent);
    co_return camera::PtpContainer{camera::kPtpOk, {}, std::nullopt};
  }

 private:
  bool open_ = true;
  bool broken_ = false;
  std::vector<Sent> sent_;
  std::map<std::uint16_t, std::deque<camera::PtpContainer>> queued_;
  std::map<std::uint16_t, Answer> standing_;
  std::map<std::uint16_t, std::deque<platform::Completer<void>>> holds_;
};

}  // namespace orvane::testing
