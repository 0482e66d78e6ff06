/*
 * Stands in for an astronomy capture source in tests: it answers the state queries from public
 * flags and appends the name of each command to a list. Commands run as coroutines, and the flags
 * can hold a start or make starts and stops fail. Burst and recording share the same start and
 * stop paths, so the flags act on both.
 */
#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "camera/astro_capture/astro_capture_source.h"
#include "platform/core/completer.h"

namespace orvane::aerospace::testing {

// A capture source that writes down what the capture asks of it: a native
// astronomy camera, or the SharpCap bridge. Failures and a held start are
// switched on by the test.
class CaptureSourceRecorder final : public camera::AstroCaptureSource {
 public:
  // The flag changes only the link label and the source id; the other answers are the same for
  // both kinds.
  explicit CaptureSourceRecorder(bool native = true) : native_(native) {}

  bool isConnected = true;
  bool startFails = false;
  bool stopFails = false;
  bool bracketLocked = false;
  bool recordsVideo = true;
  // While set, a start waits on it.
  std::optional<platform::Completer<void>> heldStart;
  // Commands in the order they were given. A start or stop is entered before it can fail, so a
  // refused one is listed too.
  std::vector<std::string> calls;

  std::string linkLabel() const override { return native_ ? "USB" : "SharpCap"; }
  std::string sourceId() const override { return native_ ? "native-astro:ZWO_ASI678MC" : "sharpcap"; }
  bool connected() const override { return isConnected; }
  std::string displayName() const override { return "ZWO ASI678MC"; }
  std::string detailText() const override { return "USB 3"; }
  std::optional<int> batteryPercent() const override { return std::nullopt; }
  bool bracketDriveLocked() const override { return bracketLocked; }
  bool canRecordVideo() const override { return recordsVideo; }
  void wake() override { calls.push_back("wake"); }
  QCoro::Task<> disconnect() override {
    calls.push_back("disconnect");
    isConnected = false;
    co_return;
  }
  QCoro::Task<> fireTestShot() override {
    calls.push_back("testShot");
    co_return;
  }
  QCoro::Task<> startBurst() override { return start("startBurst"); }
  QCoro::Task<> stopBurst() override { return stop("stopBurst"); }
  QCoro::Task<> startRecording() override { return start("startRecording"); }
  QCoro::Task<> stopRecording() override { return stop("stopRecording"); }

 private:
  // The name is taken by value because the coroutine may be suspended while the caller's string is
  // gone. The failure flag is read after the wait, so a test can still set it while the start is
  // held.
  QCoro::Task<> start(std::string call) {
    calls.push_back(call);
    if (heldStart) co_await *heldStart;
    if (startFails) throw std::runtime_error("the camera refused");
  }
  QCoro::Task<> stop(std::string call) {
    calls.push_back(call);
    if (stopFails) throw std::runtime_error("the camera did not stop");
    // Makes this function a coroutine, so the exception above is kept in the task and surfaces
    // when it is awaited, not at the call.
    co_return;
  }

  bool native_;
};

}  // namespace orvane::aerospace::testing
