/*
 * Checks that readCameraSnapshot refreshes a Sony body's settings, turns the raw property values
 * into exposure numbers, labels and flags, and fails once the manager's driver is no longer the
 * one passed in. SonyRig connects a SonyCameraDriver to a scripted body; a test then swaps the
 * body's property bytes or its place on the manager, runs the read and compares the result or the
 * exception text. Waits end only as a test advances the manual clock, so a read has to be driven
 * by finish or by a loop of its own.
 */
#include "camera/remote/camera_settings_snapshot.h"

#include <gtest/gtest.h>

#include <string>

#include "camera/connections/camera_connection_manager.h"
#include "camera/connections/scripted_camera_driver.h"
#include "camera/drivers/sony_camera_driver.h"
#include "camera/drivers/sony_scripted_body.h"
#include "camera/sony/core/sony_property_blob.h"
#include "common/state/hardware_lease_registry.h"
#include "platform/core/async.h"
#include "support/manual_camera_clock.h"
#include "support/task_runner.h"

namespace orvane::camera {
namespace {

using namespace std::chrono_literals;

// What a Sony body reports, as SDIO property values.
struct SonySettings {
  // When empty, the property is left out of the blob altogether, which differs from reporting a
  // zero.
  std::optional<std::uint32_t> shutter;  // numerator << 16 | denominator
  std::uint16_t fNumber;                 // f-number × 100
  std::uint32_t iso;
  std::uint16_t exposureProgram;
  std::uint16_t focusMode;
  std::uint8_t saveDestination;
};

std::vector<std::uint8_t> sonyProperties(const SonySettings& settings) {
  testing::SonyPropertyBlob blob;
  // The second argument follows the width of the field: 0x0006 for 32 bits, 0x0004 for 16 and
  // 0x0002 for 8.
  if (settings.shutter) blob.numeric(0xD20D, 0x0006, *settings.shutter).noForm();
  blob.numeric(0x5007, 0x0004, settings.fNumber).noForm();
  blob.numeric(0xD21E, 0x0006, settings.iso).noForm();
  blob.numeric(0x500E, 0x0004, settings.exposureProgram).noForm();
  blob.numeric(0x500A, 0x0004, settings.focusMode).noForm();
  blob.numeric(0xD222, 0x0002, settings.saveDestination).noForm();
  return blob.bytes();
}

// A Sony driver over a scripted body on a manager with a clock the test moves.
struct SonyRig {
  // The manager is given pointers to the clock and the registry, so both are declared before it
  // and outlive it.
  orvane::testing::ManualCameraClock clock;
  common::HardwareLeaseRegistry hardware;
  CameraConnectionManager manager{CameraConnectionServices{&clock, &hardware}};
  std::shared_ptr<testing::SonyScriptedBody> body = std::make_shared<testing::SonyScriptedBody>();
  std::shared_ptr<SonyCameraDriver> driver;

  explicit SonyRig(const SonySettings& settings) {
    body->properties = sonyProperties(settings);
    driver = std::make_shared<SonyCameraDriver>(
        [transport = body]() -> QCoro::Task<std::shared_ptr<PtpTransport>> {
          std::shared_ptr<PtpTransport> link = transport;
          co_return link;
        },
        false,
        SonyDriverClock{
            [this](std::chrono::milliseconds pause) { return clock.wait(pause); },
            [this] { return std::chrono::steady_clock::time_point(std::chrono::microseconds(clock.nowMicros())); }});
    finish(manager.connectWithDriver([held = driver] { return held; }, CameraLink::usb));
  }
  ~SonyRig() {
    // Waits still pending on the clock come due here, before the disconnect.
    clock.advance(1min);
    finish(manager.disconnectAllCameras());
  }

  // Runs the task, moving the clock in 100 ms steps, until it ends.
  template <typename T>
  T finish(QCoro::Task<T> task) {
    bool done = false;
    std::exception_ptr failure;
    // A void task has no value to keep, so a bool takes its place and is left unread.
    std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> value;
    platform::runDetached(
        [](QCoro::Task<T> inner, bool& done, std::exception_ptr& failure, auto& value) -> QCoro::Task<> {
          try {
            if constexpr (std::is_void_v<T>) {
              co_await std::move(inner);
            } else {
              value = co_await std::move(inner);
            }
          } catch (...) {
            failure = std::current_exception();
          }
          done = true;
        }(std::move(task), done, failure, value));
    // A thousand steps are 100 s of manual time; a task that needs more is reported by an
    // exception instead of hanging the test.
    for (int step = 0; step < 1000 && !done; ++step) clock.advance(100ms);
    if (!done) throw std::runtime_error("still running");
    // The exception was caught inside the detached task; rethrowing it here lets failureText see
    // it as if the task were a plain call.
    if (failure) std::rethrow_exception(failure);
    if constexpr (!std::is_void_v<T>) return std::move(*value);
  }
};

// Answers the text of the exception that the call throws, or "read" when it throws none, so one
// comparison covers both outcomes.
std::string failureText(const std::function<void()>& call) {
  try {
    call();
  } catch (const std::exception& error) {
    return error.what();
  }
  return "read";
}

TEST(CameraSettingsSnapshot, ReadsTheRefreshedSettingsOfTheSessionItWasOpenedFor) {
  // These values differ from every case below in at least the focus mode, so a snapshot built from
  // what the connect read would not match.
  const SonySettings atConnect{0x0001'00C8, 560, 800, 2, 0x8001, 0x10};
  const struct {
    const char* name;
    SonySettings reported;
    std::optional<double> iso, fNumber, shutterSeconds;
    std::optional<std::string> exposureMode;
    std::optional<bool> manualExposure;
    std::optional<std::string> focusMode;
    bool manualFocus, frameReturn;
  } cases[] = {
      // 1/200 s, f/5.6, ISO 800 in M with manual focus, saving to host and card.
      {"manual", {0x0001'00C8, 560, 800, 1, 1, 0x11}, 800, 5.6, 0.005, "M", true, "MF", true, true},
      // 30 s is 30/1; program auto and AF-C; saving to the host only.
      {"program", {0x001E'0001, 280, 100, 2, 0x8004, 0x10}, 100, 2.8, 30, "P", false, "AF-C", false, false},
      // Without a shutter reading there is no exposure.
      {"no shutter", {std::nullopt, 400, 200, 3, 0x8013, 0x11}, {}, {}, {}, "A", false, "AF-F", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SonyRig rig(atConnect);
    // The body moves on after the connect; the snapshot reads the new values.
    rig.body->properties = sonyProperties(c.reported);
    const CameraSettingsSnapshot snapshot = rig.finish(readCameraSnapshot(rig.manager, rig.driver));
    EXPECT_EQ(snapshot.counter, 0);
    // A mismatch ends the test here, so the block below does not read an absent exposure.
    ASSERT_EQ(snapshot.exposure.has_value(), c.iso.has_value());
    if (c.iso) {
      EXPECT_EQ(snapshot.exposure->iso, *c.iso);
      EXPECT_DOUBLE_EQ(snapshot.exposure->fNumber, *c.fNumber);
      EXPECT_DOUBLE_EQ(snapshot.exposure->shutterSeconds, *c.shutterSeconds);
    }
    EXPECT_EQ(snapshot.exposureModeLabel, c.exposureMode);
    EXPECT_EQ(snapshot.manualExposure, c.manualExposure);
    EXPECT_EQ(snapshot.focusModeLabel, c.focusMode);
    EXPECT_EQ(snapshot.manualFocus, c.manualFocus);
    EXPECT_EQ(snapshot.capturedFrameReturn, c.frameReturn);
  }
}

TEST(CameraSettingsSnapshot, AnotherCameraOrNoneFailsTheRead) {
  SonyRig rig({0x0001'00C8, 560, 800, 1, 1, 0x11});
  const std::shared_ptr<CameraDriver> opened = rig.driver;
  auto other = std::make_shared<testing::ScriptedCameraDriver>("Other body");
  rig.finish(rig.manager.connectWithDriver([other] { return other; }, CameraLink::usb));
  ASSERT_EQ(rig.manager.driver(), other);
  // Taken after the connect, which may read the status itself, so that only reads made by the
  // snapshot would show.
  const int reads = other->statusReads;
  EXPECT_EQ(failureText([&] { rig.finish(readCameraSnapshot(rig.manager, opened)); }), "camera_changed_during_probe");
  EXPECT_EQ(other->statusReads, reads) << "the other camera is not asked";

  // With no camera at all the read fails with a different text than with a wrong one.
  rig.finish(rig.manager.disconnectAllCameras());
  EXPECT_EQ(failureText([&] { rig.finish(readCameraSnapshot(rig.manager, opened)); }), "not connected");
}

TEST(CameraSettingsSnapshot, ACameraThatTakesOverDuringTheRefreshFailsTheRead) {
  SonyRig rig({0x0001'00C8, 560, 800, 1, 1, 0x11});
  rig.body->hold(0x9209);  // the property read that refreshes the status
  std::optional<std::string> outcome;
  platform::runDetached(
      [](QCoro::Task<CameraSettingsSnapshot> read, std::optional<std::string>& into) -> QCoro::Task<> {
        try {
          co_await std::move(read);
          into = "read";
        } catch (const std::exception& error) {
          into = error.what();
        }
      }(readCameraSnapshot(rig.manager, rig.driver), outcome));
  // The read must still be pending; otherwise the takeover would come after the refresh and not
  // during it. A driver check made only before the refresh would miss this case.
  ASSERT_FALSE(outcome);
  auto other = std::make_shared<testing::ScriptedCameraDriver>("Other body");
  rig.finish(rig.manager.connectWithDriver([other] { return other; }, CameraLink::usb));
  rig.body->release();
  for (int step = 0; step < 100 && !outcome; ++step) rig.clock.advance(100ms);
  EXPECT_EQ(outcome, "camera_changed_during_probe");
}

}  // namespace
}  // namespace orvane::camera
