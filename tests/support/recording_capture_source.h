#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "camera/astro_capture/astro_capture_source.h"
#include "platform/core/completer.h"

namespace orvane::testing {

// A capture source for tests of the automatic captures: it writes down each
// call, can be disconnected, can refuse the shutter, and can hold a release
// open until the test lets it complete.
class RecordingCaptureSource final : public camera::AstroCaptureSource {
 public:
  bool isConnected = true;
  bool pressFails = false;
  bool bracketLocked = false;
  std::optional<int> battery = 80;
  std::string name = "Test camera";
  std::vector<std::string> calls;
  // While set, startBurst (stopBurst) waits for it.
  std::optional<platform::Completer<void>> pendingPress;
  std::optional<platform::Completer<void>> pendingRelease;

  std::string linkLabel() const override { return "Test"; }
  std::string sourceId() const override { return "test"; }
  bool connected() const override { return isConnected; }
  std::string displayName() const override { return name; }
  std::string detailText() const override { return "Bulb · single"; }
  std::optional<int> batteryPercent() const override { return battery; }
  bool bracketDriveLocked() const override { return bracketLocked; }
  bool canRecordVideo() const override { return false; }
  void wake() override { calls.push_back("wake"); }
  QCoro::Task<> disconnect() override {
    calls.push_back("disconnect");
    isConnected = false;
    co_return;
  }
  QCoro::Task<> fireTestShot() override {
    calls.push_back("test shot");
    co_return;
  }
  QCoro::Task<> startBurst() override {
    calls.push_back("press");
    if (pendingPress) co_await *pendingPress;
    if (pressFails) throw camera::CaptureSourceError(camera::CaptureSourceErrorKind::failed, "shutter jammed");
  }
  QCoro::Task<> stopBurst() override {
    calls.push_back("release");
    if (pendingRelease) co_await *pendingRelease;
  }
  QCoro::Task<> startRecording() override {
    calls.push_back("record");
    co_return;
  }
  QCoro::Task<> stopRecording() override {
    calls.push_back("stop recording");
    co_return;
  }
};

}  // namespace orvane::testing
