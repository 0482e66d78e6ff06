/*
 * Checks how the shoot controller writes an exposure to a camera and reads one back. For ISO,
 * aperture and shutter it picks the offered raw code nearest to the target, waits until the body
 * is ready, writes, and reports the axes it could not set. Most tests use a body that records its
 * writes as text, and one sends them to a simulated Canon. A write is started as a detached task,
 * the manual clock is moved in steps, and the outcome, "done" or the error's text, is compared.
 * The rest covers the lease around a single automatic write and the decoding of the offered codes
 * into values and ranges.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "camera/connections/scripted_camera_driver.h"
#include "camera/drivers/canon_camera_driver.h"
#include "camera/ptp/core/ptp_wire_log.h"
#include "camera/remote/camera_shoot_controller.h"
#include "platform/core/async.h"
#include "support/devices/ptp_camera_sim/ptp_camera_sim_process.h"
#include "support/log_capture.h"
#include "support/manual_camera_clock.h"
#include "support/task_runner.h"

namespace orvane::camera {
namespace {

using namespace std::chrono_literals;
using common::ExposureSetting;
using orvane::testing::LogCapture;
using orvane::testing::runTask;
using testing::ScriptedCameraDriver;

// Sony codes, as the body sends them: ISO as the number, the f-number times
// 100, the shutter as numerator << 16 | denominator.
constexpr std::int64_t sonyShutter(std::int64_t numerator, std::int64_t denominator) {
  // The shift binds tighter than the bitwise or, so 1/250 gives 0x10000 | 0xFA = 0x100FA. The
  // denominator must fit in 16 bits, or it would run into the numerator.
  return numerator << 16 | denominator;
}
constexpr std::int64_t kSony1s2000 = 0x000107D0;
constexpr std::int64_t kSony1s4000 = 0x00010FA0;
constexpr std::int64_t kSony1s250 = 0x000100FA;

// A body that takes all three exposure values, records each write as
// "ISO 0x…", "aperture 0x…" or "shutter 0x…", may refuse an axis and may hold
// its ISO write until the test lets it go.
class ExposureBody : public ScriptedCameraDriver {
 public:
  ExposureBody(std::string name, CameraBrand brand) : ScriptedCameraDriver(std::move(name), brand) {}

  std::vector<std::string> writes;
  std::vector<std::string> refusedAxes;
  std::optional<platform::Completer<void>> isoGate;

  QCoro::Task<> setIso(std::int64_t code) override {
    // The gate is taken out of its slot before the wait, so it holds up one ISO write and later
    // ones pass. A test that wants to open it must keep its own copy, because the slot is empty by
    // then.
    if (isoGate) co_await *std::exchange(isoGate, std::nullopt);
    co_await write("ISO", code);
  }
  QCoro::Task<> setAperture(std::int64_t code) override { co_await write("aperture", code); }
  QCoro::Task<> setShutterSpeed(std::int64_t code) override { co_await write("shutter", code); }

 private:
  QCoro::Task<> write(const std::string& axis, std::int64_t code) {
    // A refused axis throws before anything is recorded, so `writes` lists accepted values only.
    // The thrown text, such as "ISO refused", is what the controller's report repeats.
    if (std::find(refusedAxes.begin(), refusedAxes.end(), axis) != refusedAxes.end()) {
      throw CameraError(CameraErrorKind::refused, axis + " refused");
    }
    char text[32];
    // The hex digits come out in lower case without padding, so ISO 400 reads "ISO 0x190". The
    // longest text, "aperture 0x" with 16 digits and the closing null, takes 28 of the 32
    // characters.
    std::snprintf(text, sizeof text, "%s 0x%llx", axis.c_str(), static_cast<unsigned long long>(code));
    writes.emplace_back(text);
    // Nothing is awaited here, so this statement is what makes the function a coroutine. The
    // refusal above therefore travels through the task to whoever awaits it.
    co_return;
  }
};

// The body stands at ISO 400, f/8 and 1/250 s, and each of these is among the values it offers.
// Tests change single fields from there.
CameraStatus sonyStatus() {
  CameraStatus status;
  status.iso = 400;
  status.aperture = 800;
  status.shutter = kSony1s250;
  status.isoChoices = {100, 200, 400, 800};
  status.apertureChoices = {560, 800, 1100};
  status.shutterChoices = {kSony1s250, kSony1s2000, kSony1s4000};
  return status;
}

ExposureSetting exposure(std::int64_t iso, double fNumber, double seconds) {
  ExposureSetting setting;
  setting.iso = iso;
  setting.fNumber = fNumber;
  setting.shutterSeconds = seconds;
  return setting;
}

// Owns all that a write needs. The manager takes pointers to the clock and the registry, and the
// controller refers to the manager, so the members must stay in this order.
struct Rig {
  orvane::testing::ManualCameraClock clock;
  common::HardwareLeaseRegistry hardware;
  CameraConnectionManager manager{CameraConnectionServices{&clock, &hardware}};
  CameraShootController controller{manager, &clock};

  ~Rig() {
    // An open run is ended while the camera is still connected. finish() is used because the
    // ending may have to wait on the manual clock.
    if (controller.running()) finish(controller.endRun());
    // A minute is longer than the waits the tests leave behind, so they run out while the manager
    // and the controller still exist.
    clock.advance(1min);
    runTask(manager.disconnectAllCameras());
  }

  std::shared_ptr<ExposureBody> connect(const CameraStatus& status, std::string name = "Body") {
    // The brand decides how the codes are read, and sonyStatus() is written in Sony's form.
    auto body = std::make_shared<ExposureBody>(std::move(name), CameraBrand::sony);
    body->status = status;
    runTask(manager.connectWithDriver([body] { return body; }, CameraLink::usb));
    body->publish(status);
    return body;
  }

  // Starts `task`, detached; its outcome ("done" or what it threw) lands in
  // the returned slot once it ends.
  std::shared_ptr<std::optional<std::string>> start(QCoro::Task<> task) {
    // Shared, because the detached task may still write its outcome after the caller has let go of
    // the slot.
    auto outcome = std::make_shared<std::optional<std::string>>();
    platform::runDetached(settle(std::move(task), outcome));
    return outcome;
  }

  // Moves the clock in 120 ms steps until `task` ends.
  std::string finish(QCoro::Task<> task) {
    const auto outcome = start(std::move(task));
    // The limit is 1000 steps, two minutes of manual time. A task that ends without waiting moves
    // the clock not at all, and one that hangs gives "still running" instead of blocking the test.
    for (int step = 0; step < 1000 && !*outcome; ++step) clock.advance(120ms);
    return outcome->value_or("still running");
  }

  // Task and slot are taken by value, so the coroutine's frame owns both and nothing depends on
  // the caller's variables.
  static QCoro::Task<> settle(QCoro::Task<> task, std::shared_ptr<std::optional<std::string>> outcome) {
    try {
      co_await std::move(task);
      *outcome = "done";
    } catch (const std::exception& error) {
      *outcome = error.what();
    }
  }
};

// Collects the remarks from the wire log, which is one shared instance. "note " has five
// characters, so the text kept starts right after it, and entries without it are skipped.
std::vector<std::string> wireNotes() {
  std::vector<std::string> notes;
  for (const std::string& entry : PtpWireLog::instance().entries()) {
    const std::size_t at = entry.find("note ");
    if (at != std::string::npos) notes.push_back(entry.substr(at + 5));
  }
  return notes;
}

TEST(CameraExposureWrite, ChoosesTheNearestOfferedValueAndReportsWhatItCouldNotSet) {
  struct Case {
    const char* what;
    std::function<void(CameraStatus&)> setUp;
    std::vector<std::string> refused;  // the axes the body refuses
    ExposureSetting target;
    std::vector<std::string> writes;
    std::string outcome;
  };
  // Distance is the base-2 logarithm of the ratio, and one stop is still accepted: ISO 50 to 100
  // is log2(2) = 1 and passes, 50 to 125 is 1.32 and does not. Failures of ISO and aperture, and a
  // shutter the body refuses, are collected until the other axes are written. A shutter with no
  // offered value in reach throws at once instead, which drops the ISO failure collected before it
  // but leaves the aperture already written.
  const Case cases[] = {
      {"1/3000 s lies 0.415 stop from 1/4000 s and 0.585 from 1/2000 s",
       [](CameraStatus&) {},
       {},
       exposure(400, 8, 1.0 / 3000),
       {"ISO 0x190", "aperture 0x320", "shutter 0x10fa0"},
       "done"},
      {"ISO 50 with the lowest at 125 is 1.32 stops away",
       [](CameraStatus& status) {
         status.isoChoices = {125, 250, 500};
       },
       {},
       exposure(50, 5.6, 1.0 / 2000),
       {"aperture 0x230", "shutter 0x107d0"},
       "exposure partially applied: camera cannot be set to ISO 50"},
      {"ISO 50 with the lowest at 100 is one stop away",
       [](CameraStatus& status) {
         status.isoChoices = {100, 200};
       },
       {},
       exposure(50, 11, 1.0 / 250),
       {"ISO 0x64", "aperture 0x44c", "shutter 0x100fa"},
       "done"},
      {"a shutter out of reach fails the whole write, earlier failures unreported",
       [](CameraStatus& status) {
         status.isoChoices = {125, 250};
       },
       {},
       exposure(50, 8, 30),
       {"aperture 0x320"},
       "camera cannot be set to 30.0s"},
      {"two refused axes are both named",
       [](CameraStatus&) {},
       {"ISO", "shutter"},
       exposure(800, 8, 1.0 / 4000),
       {"aperture 0x320"},
       "exposure partially applied: ISO refused; shutter refused"},
      {"a camera without shutter choices keeps its shutter",
       [](CameraStatus& status) { status.shutterChoices.clear(); },
       {},
       exposure(200, 8, 1.0 / 4000),
       {"ISO 0xc8", "aperture 0x320"},
       "done"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig;
    CameraStatus status = sonyStatus();
    c.setUp(status);
    const auto body = rig.connect(status);
    body->refusedAxes = c.refused;
    // A marker value that shows whether the write touched the field at all.
    rig.controller.lastApplyMs = 777;
    EXPECT_EQ(rig.finish(rig.controller.applyExposureSettings(c.target, std::nullopt)), c.outcome);
    EXPECT_EQ(body->writes, c.writes);
    // The prefix picks out the failure that ends the write at once. A partial failure starts with
    // "exposure partially applied" and still records an apply time.
    if (c.outcome.starts_with("camera cannot be set to")) {
      EXPECT_EQ(rig.controller.lastApplyMs, 777) << "a write that failed at once keeps the last apply time";
    } else {
      EXPECT_NE(rig.controller.lastApplyMs, 777);
    }
  }
}

TEST(CameraExposureWrite, LogsTheChosenRawValueAndKeepsItPerLabel) {
  Rig rig;
  rig.connect(sonyStatus());
  LogCapture log;
  EXPECT_EQ(rig.finish(rig.controller.applyExposureSettings(exposure(400, 8, 0.004), std::nullopt)), "done");
  const std::vector<std::string> lines = log.lines();
  const std::vector<std::string> expected = {
      "ridizu[shoot]: apply ISO 400 f/8.0 0.004s (prev null)",
      "ridizu[shoot]: ISO 400 -> raw 0x190 (reads back as 400.0) from 4 choices: 0x64=100.0 0xc8=200.0 0x190=400.0 "
      "0x320=800.0",
      "ridizu[shoot]: f/8.0 -> raw 0x320 (reads back as 8.0) from 3 choices: 0x230=5.6 0x320=8.0 0x44c=11.0",
      "ridizu[shoot]: 0.004s -> raw 0x100fa (reads back as 0.004) from 3 choices: 0x100fa=0.004 0x107d0=0.0005 "
      "0x10fa0=0.00025",
  };
  // Each line is looked up by itself, so other log lines may stand between them.
  for (const std::string& line : expected) {
    EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
  }
  // The label is the value asked for and the code is the one chosen for it, in the order ISO,
  // aperture, shutter.
  EXPECT_EQ(rig.controller.writtenValuesText(), "ISO 400=0x190 f/8.0=0x320 0.004s=0x100fa");
  EXPECT_EQ(rig.controller.lastWantedShutter, kSony1s250);
}

TEST(CameraExposureWrite, LogsAtMostTwelveOfferedChoices) {
  Rig rig;
  CameraStatus status = sonyStatus();
  status.isoChoices.clear();
  // Fifteen choices from 100 to 1500. The target is the last of them, which shows that the limit
  // of twelve cuts the log line and not the search, and the line still gives the full count of 15.
  for (std::int64_t iso = 100; iso <= 1500; iso += 100) status.isoChoices.push_back(iso);
  rig.connect(status);
  LogCapture log;
  EXPECT_EQ(rig.finish(rig.controller.applyExposureSettings(exposure(1500, 8, 0.004), std::nullopt)), "done");
  EXPECT_TRUE(log.contains("ridizu[shoot]: ISO 1500 -> raw 0x5dc (reads back as 1500.0) from 15 choices: 0x64=100.0 "));
  EXPECT_TRUE(log.contains(" 0x4b0=1200.0"));
  EXPECT_FALSE(log.contains("0x514=1300.0")) << "the thirteenth choice is left out";
}

TEST(CameraExposureWrite, WithTheSameExposureOnlyAShutterTheCameraMovedIsWritten) {
  struct Case {
    const char* what;
    std::int64_t bodyShutter;
    std::vector<std::string> writes;
  };
  const Case cases[] = {
      {"the body still sits on the chosen shutter", kSony1s4000, {}},
      {"the body moved its shutter", kSony1s250, {"shutter 0x10fa0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig;
    CameraStatus status = sonyStatus();
    status.shutter = c.bodyShutter;
    const auto body = rig.connect(status);
    const ExposureSetting target = exposure(400, 8, 1.0 / 4000);
    // The previous exposure equals the target, so ISO and aperture are skipped. The shutter is
    // compared with what the body reports now: 1/4000 s is left alone, while a body found at 1/250
    // s gets 0x10fa0 again.
    EXPECT_EQ(rig.finish(rig.controller.applyExposureSettings(target, target)), "done");
    EXPECT_EQ(body->writes, c.writes);
  }
}

TEST(CameraExposureWrite, AnUnknownPreviousApertureIsWrittenAgain) {
  Rig rig;
  const auto body = rig.connect(sonyStatus());
  // NaN is not equal even to itself, so the aperture counts as changed although both exposures
  // hold the same. ISO matches, and so does the shutter, which the body still has at 1/250 s.
  const ExposureSetting previous = exposure(400, std::nan(""), 1.0 / 250);
  EXPECT_EQ(rig.finish(rig.controller.applyExposureSettings(exposure(400, std::nan(""), 1.0 / 250), previous)),
            "exposure partially applied: camera cannot be set to f/NaN");
  // The aperture was attempted, but NaN is near no offered value, so it fails before a write and
  // the outcome names it.
  EXPECT_TRUE(body->writes.empty());
}

TEST(CameraExposureWrite, AnAxisWithoutChoicesIsLeftToTheCameraAndNotedOncePerRun) {
  Rig rig;
  CameraStatus status = sonyStatus();
  status.apertureChoices.clear();
  const auto body = rig.connect(status);
  // The note is kept to once per run, so both writes must fall into the same run.
  rig.controller.beginRun();
  LogCapture log;
  EXPECT_EQ(rig.finish(rig.controller.applyExposureSettings(exposure(800, 8, 1.0 / 2000), std::nullopt)), "done");
  EXPECT_EQ(rig.finish(rig.controller.applyExposureSettings(exposure(200, 4, 1.0 / 4000), std::nullopt)), "done");
  // The missing aperture neither stops the other two axes nor makes the outcome a failure.
  EXPECT_EQ(body->writes, (std::vector<std::string>{"ISO 0x320", "shutter 0x107d0", "ISO 0xc8", "shutter 0x10fa0"}));
  const std::vector<std::string> lines = log.lines();
  // The log line comes with each write, while the note in the wire log below appears once for
  // both.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "ridizu[shoot]: no aperture choices reported, skipping"), 2);
  const std::vector<std::string> notes = wireNotes();
  EXPECT_EQ(std::count(notes.begin(), notes.end(),
                       "the camera offers no aperture choices — the guide's aperture was not written, the camera is "
                       "choosing it (check the mode dial)"),
            1);
  EXPECT_EQ(rig.controller.axesNotedWithoutChoices, std::set<std::string>{"aperture"});
}

TEST(CameraExposureWrite, RefusesWithoutACameraOrWhileItsHardwareIsHeld) {
  {
    Rig rig;
    EXPECT_EQ(rig.finish(rig.controller.applyExposureSettings(exposure(400, 8, 0.004), std::nullopt)),
              "camera not connected");
  }
  Rig rig;
  const auto body = rig.connect(sonyStatus());
  // Leasing the camera's own hardware key plays another component that uses the same device.
  rig.hardware.leaseHardware({rig.manager.cameraHardwareKey()});
  EXPECT_EQ(rig.finish(rig.controller.applyExposureSettings(exposure(400, 8, 0.004), std::nullopt)), "hardware_busy");
  EXPECT_TRUE(body->writes.empty());
}

TEST(CameraExposureWrite, WaitsForTheBodyAfterARelease) {
  Rig rig;
  const auto body = rig.connect(sonyStatus());
  // The release is placed 100 ms in the past. Of the 350 ms the body is given, 250 remain, so the
  // write still waits at 249 ms and goes out one millisecond later.
  rig.controller.lastReleaseAt = rig.clock.nowMicros() - 100'000;
  const auto outcome = rig.start(rig.controller.applyExposureSettings(exposure(400, 8, 0.004), std::nullopt));
  rig.clock.advance(249ms);
  EXPECT_TRUE(body->writes.empty()) << "350 ms after the release have not passed";
  rig.clock.advance(1ms);
  EXPECT_EQ(outcome->value_or("still running"), "done");
  EXPECT_EQ(body->writes.size(), 3U);
  EXPECT_EQ(rig.controller.lastReadyWaitMs, 250);
}

TEST(CameraExposureWrite, ABodyThatStaysBusyIsWrittenAfterFiveSeconds) {
  Rig rig;
  const auto body = rig.connect(sonyStatus());
  // The body keeps reporting that it is not ready, so the controller goes on reading its status
  // until its patience ends.
  body->accepting = false;
  LogCapture log;
  const auto outcome = rig.start(rig.controller.applyExposureSettings(exposure(400, 8, 0.004), std::nullopt));
  // 40 steps of 120 ms make 4800 ms, under the limit of 5000. The loop below passes the limit in
  // its second step, at 5040 ms.
  for (int step = 0; step < 40; ++step) rig.clock.advance(120ms);
  EXPECT_TRUE(body->writes.empty()) << "4.8 s is within the patience";
  EXPECT_GT(body->statusReads, 30);
  for (int step = 0; step < 10 && !*outcome; ++step) rig.clock.advance(120ms);
  // Running out of patience is not an error: all three values are written and the outcome is a
  // success.
  EXPECT_EQ(outcome->value_or("still running"), "done");
  EXPECT_EQ(body->writes.size(), 3U);
  EXPECT_GE(rig.controller.lastReadyWaitMs, 5000);
  EXPECT_TRUE(log.contains("ridizu[shoot]: body never reported ready in 5000 ms — pressing anyway"));
}

TEST(CameraExposureWrite, ABodyThatBecomesReadyIsWrittenAtOnce) {
  Rig rig;
  const auto body = rig.connect(sonyStatus());
  body->accepting = false;
  const auto outcome = rig.start(rig.controller.applyExposureSettings(exposure(400, 8, 0.004), std::nullopt));
  rig.clock.advance(360ms);
  EXPECT_TRUE(body->writes.empty());
  // Changed between two status reads, so the next one, 480 ms after the start, sees a ready body
  // and ends the wait.
  body->accepting = true;
  rig.clock.advance(120ms);
  EXPECT_EQ(outcome->value_or("still running"), "done");
  EXPECT_EQ(body->writes.size(), 3U);
  EXPECT_EQ(rig.controller.lastReadyWaitMs, 480);
}

TEST(CameraExposureWrite, StopsWhenTheCameraChangesMidWrite) {
  struct Case {
    const char* what;
    bool inRun;
    bool duringWait;  // else during the ISO write
    std::string outcome;
  };
  const Case cases[] = {
      {"outside a run, while waiting for the body", false, true, "camera_changed_during_run"},
      {"outside a run, while the ISO is written", false, false, "camera_changed_during_run"},
      {"in a run, while waiting for the body", true, true, "camera_changed_during_run"},
      {"in a run, while the ISO is written", true, false, "camera_changed_during_run"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig;
    const auto first = rig.connect(sonyStatus(), "First");
    if (c.inRun) rig.controller.beginRun();
    if (c.duringWait) {
      // A release at this very moment makes the write wait for the body, and the camera is changed
      // during that wait.
      rig.controller.lastReleaseAt = rig.clock.nowMicros();
    } else {
      first->isoGate.emplace();
    }
    platform::Completer<void> gate;
    // Copied before the write starts, because setIso() empties the slot. The copy still completes
    // the same wait.
    if (!c.duringWait) gate = *first->isoGate;
    const auto outcome = rig.start(rig.controller.applyExposureSettings(exposure(200, 5.6, 1.0 / 4000), std::nullopt));
    EXPECT_FALSE(*outcome);
    runTask(rig.manager.disconnectCameraSession());
    const auto second = rig.connect(sonyStatus(), "Second");
    // Opened only after the second camera is connected, so the old ISO write ends in a changed
    // connection.
    if (!c.duringWait) gate.complete();
    for (int step = 0; step < 100 && !*outcome; ++step) rig.clock.advance(120ms);
    EXPECT_EQ(outcome->value_or("still running"), c.outcome);
    EXPECT_TRUE(second->writes.empty()) << "the new camera got nothing meant for the old one";
    // An ISO write already inside the old body may still be recorded when its gate opens, hence at
    // most one and not none.
    EXPECT_LE(first->writes.size(), 1U) << "nothing after the ISO reached the old camera";
  }
}

TEST(CameraAutoExposureWrite, HoldsItsOwnLeaseOnlyForTheWrite) {
  Rig rig;
  const auto body = rig.connect(sonyStatus());
  body->isoGate.emplace();
  platform::Completer<void> gate = *body->isoGate;
  // No run was begun, so the automatic write has to take a lease of its own. The gate keeps it in
  // the ISO write while the lease is looked at.
  const auto outcome = rig.start(rig.controller.applyAutoExposure(exposure(200, 8, 1.0 / 4000), std::nullopt));
  rig.clock.advance(10ms);
  ASSERT_FALSE(*outcome);
  EXPECT_TRUE(rig.controller.running());
  ASSERT_NE(rig.controller.lease(), nullptr);
  // The lease the controller reports is the one the manager's table holds as current.
  EXPECT_EQ(rig.manager.leaseTable().current(), rig.controller.lease());
  // A second automatic write does not queue behind the first; it is turned away while the lease is
  // held.
  EXPECT_EQ(rig.finish(rig.controller.applyAutoExposure(exposure(200, 8, 1.0 / 4000), std::nullopt)), "camera_busy");
  gate.complete();
  for (int step = 0; step < 100 && !*outcome; ++step) rig.clock.advance(120ms);
  EXPECT_EQ(outcome->value_or("still running"), "done");
  EXPECT_EQ(body->writes, (std::vector<std::string>{"ISO 0xc8", "aperture 0x320", "shutter 0x10fa0"}));
  // The end of the write clears the run state, the lease and the run's camera in the controller,
  // and the entry in the manager's table.
  EXPECT_FALSE(rig.controller.running());
  EXPECT_EQ(rig.controller.lease(), nullptr);
  EXPECT_EQ(rig.controller.runCamera(), nullptr);
  EXPECT_EQ(rig.manager.leaseTable().current(), nullptr);
}

TEST(CameraAutoExposureWrite, GivesTheLeaseBackAfterAFailedWrite) {
  Rig rig;
  const auto body = rig.connect(sonyStatus());
  body->refusedAxes = {"aperture"};
  // The ISO and shutter writes went through, yet the outcome is an error. The lease must come back
  // on this path too, or the next run could not take it.
  EXPECT_EQ(rig.finish(rig.controller.applyAutoExposure(exposure(200, 8, 1.0 / 4000), std::nullopt)),
            "exposure partially applied: aperture refused");
  EXPECT_FALSE(rig.controller.running());
  EXPECT_EQ(rig.manager.leaseTable().current(), nullptr);
  // An open run holds the lease itself. The automatic write must be refused without ending that
  // run or giving its lease back.
  rig.controller.beginRun();
  EXPECT_EQ(rig.finish(rig.controller.applyAutoExposure(exposure(200, 8, 1.0 / 4000), std::nullopt)), "camera_busy");
  EXPECT_TRUE(rig.controller.running()) << "the refused write left the run alone";
}

TEST(CameraAutoExposureWrite, RefusesWithoutACamera) {
  Rig rig;
  EXPECT_EQ(rig.finish(rig.controller.applyAutoExposure(exposure(200, 8, 1.0 / 4000), std::nullopt)),
            "camera not connected");
  EXPECT_FALSE(rig.controller.running());
}

// Canon's codes: ISO 0x48 is 100 and eight codes make a stop; an f-number N
// is 8 + 16 log2 N; a shutter code c lasts 2^((96 − c) / 8) / 32 s.
TEST(CameraExposureWriteOnABody, TheChosenCodesReachTheSimulatedCanon) {
  // Declared before the rig, so the rig is destroyed first and disconnects while the simulator is
  // still running.
  orvane::testing::devices::PtpCameraSimProcess sim;
  ASSERT_TRUE(sim.start("canon")) << sim.startError();
  Rig rig;
  runTask(rig.manager.connectWithDriver(
      [&sim] {
        return std::make_shared<CanonCameraDriver>(CanonCameraDriver::wifiTransportOpener("127.0.0.1", sim.port()));
      },
      CameraLink::wifi));
  ASSERT_TRUE(rig.controller.isConnected());
  const ExposureSetting target = exposure(1600, 8, 1.0 / 250);
  runTask(rig.controller.applyExposureSettings(target, std::nullopt));
  // 1600 is four stops above 100, and at eight codes a stop that gives 0x48 + 32 = 0x68.
  EXPECT_EQ(sim.propertyValue(0xD103), 0x68) << "ISO 1600";
  // log2 of 8 is 3, so the code is 8 + 16 * 3 = 56, which is 0x38.
  EXPECT_EQ(sim.propertyValue(0xD101), 0x38) << "f/8";
  // The body offers whole stops only: 1/128 s lies 0.97 stop from 1/250 s,
  // 1/512 s 1.03 stops.
  EXPECT_EQ(sim.propertyValue(0xD102), 0x70) << "1/128 s";
  // The read-back gives the shutter that was chosen, 1/128 s, and not the 1/250 s that was asked
  // for.
  const std::optional<ExposureSetting> readBack = rig.controller.currentExposure();
  ASSERT_TRUE(readBack);
  EXPECT_EQ(readBack->iso, 1600);
  EXPECT_DOUBLE_EQ(readBack->fNumber, 8);
  EXPECT_DOUBLE_EQ(readBack->shutterSeconds, 1.0 / 128);
}

TEST(CameraExposureReadBack, ReportsThePresentExposureOnlyWhenAllThreeHaveValues) {
  Rig rig;
  EXPECT_EQ(rig.controller.currentExposure(), std::nullopt) << "no camera";
  CameraStatus status = sonyStatus();
  const auto body = rig.connect(status);
  const std::optional<ExposureSetting> present = rig.controller.currentExposure();
  ASSERT_TRUE(present);
  EXPECT_EQ(present->iso, 400);
  EXPECT_DOUBLE_EQ(present->fNumber, 8.0);
  EXPECT_DOUBLE_EQ(present->shutterSeconds, 0.004);
  // The time comes from the controller's clock, as the status carries only the three values.
  EXPECT_EQ(present->time.microsecondsSinceEpoch(), rig.clock.nowMicros());
  EXPECT_TRUE(present->label.empty());
  EXPECT_FALSE(present->fixed);
  EXPECT_FALSE(present->reference);
  EXPECT_EQ(present->bracketStep, std::nullopt);

  status.shutter = 0;  // bulb: no time
  body->publish(status);
  // One axis without a value empties the whole answer, although ISO and aperture are still known.
  EXPECT_EQ(rig.controller.currentExposure(), std::nullopt);
}

TEST(CameraExposureReadBack, SnapsToTheOfferedValuesWithinAStop) {
  ExposureSetting asked = exposure(450, 7, 1.0 / 3000);
  asked.label = "Moon";
  asked.bracketStep = 1.0;
  asked.fixed = true;
  asked.reference = true;
  Rig rig;
  // Without a camera there are no choices to snap to, so the exposure comes back as asked, with
  // its flags.
  const ExposureSetting unchanged = rig.controller.snapToChoices(asked);
  EXPECT_EQ(unchanged.iso, 450) << "no camera";
  EXPECT_TRUE(unchanged.fixed);

  CameraStatus status = sonyStatus();
  rig.connect(status);
  const ExposureSetting snapped = rig.controller.snapToChoices(asked);
  // 450 lies 0.17 stop from 400 and 0.83 from 800.
  EXPECT_EQ(snapped.iso, 400);
  EXPECT_DOUBLE_EQ(snapped.fNumber, 8.0) << "f/7 is 0.19 stop from f/8 and 0.32 from f/5.6";
  EXPECT_DOUBLE_EQ(snapped.shutterSeconds, 1.0 / 4000);
  EXPECT_EQ(snapped.label, "Moon");
  EXPECT_EQ(snapped.bracketStep, 1.0);
  // The label and the bracket step are carried over to the snapped exposure, but the two flags are
  // not.
  EXPECT_FALSE(snapped.fixed);
  EXPECT_FALSE(snapped.reference);

  // Values out of reach come back as asked instead of being moved to the nearest end, and unlike a
  // write this is no error. By the same measure f/32 is log2(32 / 11) = 1.54 from the largest
  // offered f-number.
  const ExposureSetting far = rig.controller.snapToChoices(exposure(40, 32, 30));
  EXPECT_EQ(far.iso, 40) << "1.32 stops below ISO 100";
  EXPECT_DOUBLE_EQ(far.fNumber, 32);
  EXPECT_DOUBLE_EQ(far.shutterSeconds, 30);
}

TEST(CameraExposureReadBack, OffersTheDecodedChoicesSortedWithTheirRanges) {
  Rig rig;
  EXPECT_EQ(rig.controller.cameraChoiceValues(), CameraExposureChoices{});
  EXPECT_EQ(rig.controller.isoRange(), std::nullopt);

  CameraStatus status;
  status.isoChoices = {0xFFFFFF, 3200, 100, 800};  // the first is auto
  // The code 0xFFFF and the shutter code 0 have no value to decode to, so they drop out of the
  // lists below, as the automatic ISO does.
  status.apertureChoices = {1100, 280, 0xFFFF};
  status.shutterChoices = {sonyShutter(30, 1), sonyShutter(1, 8000), 0};
  // The three flags are passed on as they are, and an empty one stays empty instead of turning
  // into a yes or a no.
  status.writable = {.aperture = false, .iso = true, .shutter = std::nullopt};
  rig.connect(status);

  const CameraExposureChoices choices = rig.controller.cameraChoiceValues();
  EXPECT_EQ(choices.isoChoices, (std::vector<std::int64_t>{100, 800, 3200}));
  EXPECT_EQ(choices.apertureChoices, (std::vector<double>{2.8, 11.0}));
  EXPECT_EQ(choices.shutterChoices, (std::vector<double>{1.0 / 8000, 30.0}));
  EXPECT_EQ(choices.apertureWritable, false);
  EXPECT_EQ(choices.isoWritable, true);
  EXPECT_EQ(choices.shutterWritable, std::nullopt);

  // A range names its largest value first and its smallest second, the reverse of the sorted
  // lists.
  EXPECT_EQ(rig.controller.isoRange(), (CameraValueRange<std::int64_t>{3200, 100}));
  EXPECT_EQ(rig.controller.apertureRange(), (CameraValueRange<double>{11.0, 2.8}));
  EXPECT_EQ(rig.controller.shutterRange(), (CameraValueRange<double>{30.0, 1.0 / 8000}));

  status.shutterChoices = {0};
  // The body returned by connect() was not kept, so it is fetched back from the manager to publish
  // the changed status.
  std::dynamic_pointer_cast<ExposureBody>(rig.manager.driver())->publish(status);
  EXPECT_EQ(rig.controller.shutterRange(), std::nullopt) << "only bulb offered";
}

}  // namespace
}  // namespace orvane::camera
