#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "camera/connections/scripted_camera_driver.h"
#include "camera/drivers/sony_driver_settling.h"
#include "camera/remote/camera_shoot_controller.h"
#include "common/settings/exposure_settings.h"
#include "platform/core/async.h"
#include "support/async_test_helpers.h"
#include "support/manual_camera_clock.h"
#include "support/task_runner.h"

namespace orvane::camera::testing {

// A body that shoots on the manual clock: each press counts `shotsPerPress`
// frames, the first `landsAfter` after the press and then one every
// `frameGap`; after a release it may report itself busy for a while; a
// written shutter shows after some reads or never; drive writes are taken,
// refused or ignored.
class ShootingBody : public ScriptedCameraDriver,
                     public CameraHostImages,
                     public CameraBrackets,
                     public CameraPtpAccess {
 public:
  enum class DriveWrites { taken, refused, ignored };

  ShootingBody(orvane::testing::ManualCameraClock& clock, CameraBrand brand)
      : ScriptedCameraDriver("Shooting body", brand), clock_(clock) {}

  // --- the script -------------------------------------------------------------
  std::optional<std::int64_t> count = 100;  // none: the body gives no count
  int shotsPerPress = 1;
  std::chrono::milliseconds landsAfter{300};
  std::chrono::milliseconds frameGap{100};
  // The readiness flag: none leaves it to `accepting`; else false this long
  // after each release.
  std::optional<std::chrono::milliseconds> busyAfterRelease;
  bool pollEvents = false;
  std::optional<std::int64_t> drive;
  DriveWrites driveWrites = DriveWrites::taken;
  std::optional<double> ownStep;  // Canon: the body's own exposure bracket step
  // A written shutter shows after this many reads; never when none.
  std::optional<int> shutterShowsAfterReads = 0;
  std::optional<std::int64_t> pendingShutter;
  int pendingReads = 0;

  // --- what happened ------------------------------------------------------------
  std::vector<std::int64_t> pressedAt;  // µs
  std::vector<std::int64_t> releasedAt;
  std::vector<std::int64_t> driveValuesWritten;
  std::vector<std::int64_t> shutterWrites;
  std::vector<std::string> events;  // presses, releases, between-frames switches and drive writes in order

  // The status with `shutter` shown, for publish().
  CameraStatus withShutter(std::optional<std::int64_t> shutter) const {
    CameraStatus next = status;
    next.shutter = shutter;
    return next;
  }

  std::int64_t heldMs(std::size_t press) const { return (releasedAt.at(press) - pressedAt.at(press)) / 1000; }

  CameraHostImages* hostImages() override { return this; }
  CameraBrackets* brackets() override { return brand() == CameraBrand::canon ? this : nullptr; }
  CameraPtpAccess* ptpAccess() override { return this; }
  std::optional<std::int64_t> captureCount() const override { return count; }
  void holdHostTransfers() override {}
  void resumeHostTransfers() override {}
  std::optional<double> ownBracketStepEv() const override { return ownStep; }
  bool ownBracketWritable() const override { return true; }
  std::shared_ptr<PtpTransport> ptpTransport() const override { return nullptr; }
  bool eventsNeedPolling() const override { return pollEvents; }
  std::optional<std::int64_t> driveMode() const override { return drive; }
  bool driveModeSettable() const override { return driveWrites == DriveWrites::taken; }

  std::optional<bool> acceptingCommands() const override {
    if (!busyAfterRelease) return accepting;
    return releasedAt.empty() || clock_.nowMicros() >= releasedAt.back() + busyAfterRelease->count() * 1000;
  }

  QCoro::Task<CameraStatus> readStatus() override {
    if (pendingShutter && ++pendingReads >= shutterShowsAfterReads.value_or(1 << 30)) {
      status.shutter = std::exchange(pendingShutter, std::nullopt);
    }
    co_return co_await ScriptedCameraDriver::readStatus();
  }

  QCoro::Task<> setBetweenFrames(bool on) override {
    events.push_back(on ? "between on" : "between off");
    co_return;
  }

  QCoro::Task<> setDriveMode(std::int64_t value) override {
    events.push_back("drive " + std::to_string(value));
    driveValuesWritten.push_back(value);
    if (driveWrites == DriveWrites::refused) throw CameraError(CameraErrorKind::refused, "drive refused");
    if (driveWrites == DriveWrites::taken) drive = value;
    co_return;
  }

  QCoro::Task<> setShutterSpeed(std::int64_t code) override {
    shutterWrites.push_back(code);
    pendingShutter = code;
    pendingReads = 0;
    if (shutterShowsAfterReads == 0) publish(withShutter(*std::exchange(pendingShutter, std::nullopt)));
    co_return;
  }

  QCoro::Task<> pressShutter(bool pressed, bool halfPressFirst) override {
    events.push_back(pressed ? "press" : "release");
    co_await ScriptedCameraDriver::pressShutter(pressed, halfPressFirst);
    if (!pressed) {
      releasedAt.push_back(clock_.nowMicros());
      co_return;
    }
    pressedAt.push_back(clock_.nowMicros());
    for (int shot = 0; shot < shotsPerPress; ++shot) {
      shots_.push_back(clock_.start(landsAfter + shot * frameGap, false, [this] {
        if (count) ++*count;
      }));
    }
  }

 private:
  orvane::testing::ManualCameraClock& clock_;
  std::vector<std::unique_ptr<CameraTimer>> shots_;
};

// One manager with its own clock and hardware registry, a controller over it
// and a run on a body of the given make.
struct ShootingRig {
  orvane::testing::ManualCameraClock clock;
  common::HardwareLeaseRegistry hardware;
  CameraConnectionManager manager{CameraConnectionServices{&clock, &hardware}};
  CameraShootController controller{manager, &clock};

  ~ShootingRig() {
    if (controller.running()) finish(controller.endRun());
    setShootControllerFiring(false);
    clock.advance(std::chrono::minutes(1));
    disconnectAllSettlingSony(manager);
  }

  std::shared_ptr<ShootingBody> connect(CameraBrand brand) {
    auto body = std::make_shared<ShootingBody>(clock, brand);
    orvane::testing::runTask(manager.connectWithDriver([body] { return body; }, CameraLink::usb));
    return body;
  }

  std::shared_ptr<ShootingBody> startRun(CameraBrand brand) {
    auto body = connect(brand);
    controller.beginRun();
    return body;
  }

  // Runs `task` to its end, moving the clock in 10 ms steps and running
  // `betweenSteps` after each: its result, or what it threw as the error text.
  template <typename T>
  std::pair<std::optional<T>, std::string> finishWith(QCoro::Task<T> task, std::function<void()> betweenSteps = {}) {
    std::optional<std::pair<std::optional<T>, std::string>> outcome;
    platform::runDetached(settle(std::move(task), &outcome));
    for (int step = 0; step < 10000 && !outcome; ++step) {
      clock.advance(std::chrono::milliseconds(10));
      if (betweenSteps) betweenSteps();
    }
    return outcome.value_or(std::make_pair(std::optional<T>(), std::string("still running")));
  }

  std::string finish(QCoro::Task<> task) {
    std::optional<std::string> outcome;
    platform::runDetached(settleVoid(std::move(task), &outcome));
    for (int step = 0; step < 10000 && !outcome; ++step) clock.advance(std::chrono::milliseconds(10));
    return outcome.value_or("still running");
  }

 private:
  template <typename T>
  static QCoro::Task<> settle(QCoro::Task<T> task, std::optional<std::pair<std::optional<T>, std::string>>* outcome) {
    try {
      T value = co_await std::move(task);
      *outcome = std::make_pair(std::optional<T>(std::move(value)), std::string("done"));
    } catch (const std::exception& error) {
      *outcome = std::make_pair(std::optional<T>(), std::string(error.what()));
    }
  }
  static QCoro::Task<> settleVoid(QCoro::Task<> task, std::optional<std::string>* outcome) {
    try {
      co_await std::move(task);
      *outcome = "done";
    } catch (const std::exception& error) {
      *outcome = error.what();
    }
  }
};

// Runs the loop between a manual clock's steps for a simulated body's
// replies; once the controller has released the shutter again, the clock
// waits (in real time) until the body has counted up to `target`, since a
// simulator's count comes at its own pace, not at the run's clock's.
inline std::function<void()> servingUntilCounted(CameraShootController& controller, std::int64_t target) {
  return [&controller, target, releasedBefore = controller.lastReleaseAt] {
    const auto counted = [&controller, target] { return controller.captureCount().value_or(-1) >= target; };
    if (controller.lastReleaseAt != releasedBefore && !counted()) {
      orvane::testing::runLoopUntil(counted, std::chrono::seconds(30));
    } else {
      orvane::testing::runLoopUntil([] { return false; }, std::chrono::milliseconds(2));
    }
  };
}

// The schedule's bracket shots for the length of a test.
class BracketShotsSetting {
 public:
  explicit BracketShotsSetting(int shots) : before_(common::exposureSettings().bracketShots.value()) {
    common::exposureSettings().bracketShots.setValue(shots);
  }
  ~BracketShotsSetting() { common::exposureSettings().bracketShots.setValue(before_); }

 private:
  int before_;
};

inline common::ExposureSetting frameOf(double seconds, double fNumber = 8.0, std::int64_t iso = 400) {
  common::ExposureSetting frame;
  frame.shutterSeconds = seconds;
  frame.fNumber = fNumber;
  frame.iso = iso;
  return frame;
}

}  // namespace orvane::camera::testing
