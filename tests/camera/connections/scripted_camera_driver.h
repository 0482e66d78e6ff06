/*
 * Provides a camera driver that needs no hardware. A test sets the script fields, hands the driver
 * to the code under test and then reads the counters and recorded calls. The object acts as its
 * own shutter and exposure control, so calls made through either accessor land in the same
 * records. Calls are recorded before a scripted failure or wait takes effect, so refused attempts
 * show up too.
 */
#pragma once

#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "camera/camera_driver.h"
#include "camera/camera_error.h"
#include "platform/core/completer.h"
#include "platform/core/stream.h"

namespace orvane::camera::testing {

// A driver whose body the test scripts: whether it answers, whether its
// connect fails or waits, and what the shutter was told.
class ScriptedCameraDriver : public CameraDriver, public CameraShutter, public CameraExposureControl {
 public:
  explicit ScriptedCameraDriver(std::string name = "Test body", CameraBrand brand = CameraBrand::nikon)
      : name_(std::move(name)), brand_(brand) {}

  // --- the script -----------------------------------------------------------
  std::optional<std::string> connectFailure;
  // Stays set after use, so each later connect awaits this same completer until the test resets
  // it.
  std::optional<platform::Completer<void>> connectGate;  // connect waits for it
  bool answering = true;
  bool releaseFails = false;
  bool pressFails = false;
  std::optional<platform::Completer<void>> releaseGate;  // a release waits for it
  std::optional<bool> accepting;
  CameraStatus status;

  // --- what happened --------------------------------------------------------
  std::vector<bool> shutterCalls;  // true pressed, false released
  int statusReads = 0;
  int closes = 0;
  int disposals = 0;
  bool connectedNow = false;
  std::vector<std::int64_t> isoWrites;
  std::vector<bool> movieWrites;

  CameraBrand brand() const override { return brand_; }
  std::string cameraName() const override { return name_; }
  // The failure is looked at only after the gate opens, so a test can still choose the outcome
  // while connect waits. connectedNow turns true only when both are passed.
  QCoro::Task<> connect() override {
    if (connectGate) co_await *connectGate;
    if (connectFailure) throw CameraError(CameraErrorKind::failed, *connectFailure);
    connectedNow = true;
  }
  QCoro::Task<> close() override {
    ++closes;
    connectedNow = false;
    co_return;
  }
  void dispose() override {
    ++disposals;
    CameraDriver::dispose();
  }
  bool connected() const override { return connectedNow; }
  CameraShutter* shutter() override { return this; }
  CameraExposureControl* exposureControl() override { return this; }

  QCoro::Task<CameraStatus> readStatus() override {
    // Counted before the answering check, so reads that fail are included.
    ++statusReads;
    if (!answering) throw CameraError(CameraErrorKind::notConnected, "no answer from " + name_);
    publishStatus(status);
    co_return CameraStatus(status);
  }
  std::optional<bool> acceptingCommands() const override { return accepting; }

  QCoro::Task<> pressShutter(bool pressed, bool) override {
    shutterCalls.push_back(pressed);
    // The exchange empties the gate before waiting, so only one release is held: a second release
    // sent meanwhile goes straight through.
    if (!pressed && releaseGate) co_await *std::exchange(releaseGate, std::nullopt);
    // Read after the wait, so a held release can still be made to fail before its gate opens.
    if (!pressed && releaseFails) throw CameraError(CameraErrorKind::failed, "release refused");
    if (pressed && pressFails) throw CameraError(CameraErrorKind::refused, "press refused");
    co_return;
  }
  QCoro::Task<> setIso(std::int64_t code) override {
    isoWrites.push_back(code);
    co_return;
  }
  // The body takes the ISO alone, as a test body that records only that.
  QCoro::Task<> setShutterSpeed(std::int64_t) override {
    refuseUnsupported("setShutterSpeed");
    co_return;
  }
  QCoro::Task<> setAperture(std::int64_t) override {
    refuseUnsupported("setAperture");
    co_return;
  }
  bool exposureWritable() const override { return false; }
  QCoro::Task<> setMovieRecord(bool recording) override {
    // Unlike setIso, this also changes the scripted status and publishes it, so later reads report
    // the new recording state.
    movieWrites.push_back(recording);
    status.movieRecording = recording;
    publishStatus(status);
    co_return;
  }

  void publish(const CameraStatus& next) {
    // Stored as well as published, so the next readStatus returns the same values.
    status = next;
    publishStatus(next);
  }

 private:
  std::string name_;
  CameraBrand brand_;
};

}  // namespace orvane::camera::testing
