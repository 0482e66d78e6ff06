/*
 * Runs the JPEG pretest against a scripted camera and timers that do not sleep. Switches on the
 * camera choose which step fails, and its call list shows how far the run got: begin, shoot,
 * fetch, end, then status refreshes until commands are accepted. The timers record the waits and
 * guards asked for, so the fetch limit and the readiness loop are tested without time passing. A
 * last test fixes the wording of the log line.
 */
#include "planning/exposure/timelapse/adaptive_jpeg_pretest.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/completer.h"
#include "support/log_capture.h"
#include "support/task_runner.h"

namespace orvane::planning {
namespace {

using orvane::testing::runTask;
using P = common::TimelapseExposurePriority;
using S = AdaptiveTimelapseJpegPretestStatus;

QByteArray greyJpeg(int width, int height, int level) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(QColor(level, level, level));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "JPG", 95);
  return bytes;
}

// A camera that plays its part from a script and writes down what was asked of it.
struct ScriptedCamera {
  bool current = true;
  int currentAfterChecks = 1000;  // the camera stops being current after this many checks
  bool beginFails = false;
  bool endFails = false;
  bool canReturnFrame = true;
  std::optional<CameraExposure> exposure = CameraExposure{.iso = 200, .fNumber = 8, .shutterSeconds = 1.0 / 250};
  std::optional<QByteArray> frame = greyJpeg(64, 48, 120);
  bool fetchHangs = false;
  bool fetchThrows = false;
  int notReadyRounds = 0;  // acceptingCommands answers false this many times
  bool refreshFails = false;

  std::vector<std::string> calls;
  int checks = 0;
  int readyAsked = 0;
  platform::Completer<std::optional<QByteArray>> hangingFetch;

  // The callbacks, and those of the shoot run they create, capture this object, so the script must
  // outlive the whole pretest.
  PretestCamera camera() {
    PretestCamera c;
    // The count is compared before it is raised, so exactly currentAfterChecks checks answer true:
    // with 4, the fifth is the first to fail. While `current` is false the count does not move.
    c.isCurrentCamera = [this] { return current && checks++ < currentAfterChecks; };
    c.newShootRun = [this] {
      PretestShootRun run;
      run.beginShootRun = [this]() -> QCoro::Task<> {
        // Logged before the throw, so a refused begin still appears in the call list.
        calls.push_back("begin");
        if (beginFails) throw std::runtime_error("camera_busy");
        co_return;
      };
      run.endShootRun = [this]() -> QCoro::Task<> {
        calls.push_back("end");
        if (endFails) throw std::runtime_error("lease lost");
        co_return;
      };
      run.readCurrentExposure = [this] { return exposure; };
      run.shootAtExposure = [this](CameraExposure shot) -> QCoro::Task<> {
        calls.push_back("shoot ISO " + std::to_string(shot.iso));
        co_return;
      };
      return run;
    };
    c.canReturnCapturedFrame = [this]() -> QCoro::Task<bool> { co_return canReturnFrame; };
    c.fetchLastCapturedFrame = [this]() -> QCoro::Task<std::optional<QByteArray>> {
      calls.push_back("fetch");
      if (fetchThrows) throw std::runtime_error("transfer broke");
      // Suspends until abortFrameTransfer completes the completer; without that abort the pretest
      // would never finish.
      if (fetchHangs) co_return co_await hangingFetch;
      co_return std::optional<QByteArray>(frame);  // a copy: co_return would move the member
    };
    c.abortFrameTransfer = [this] {
      calls.push_back("abort");
      // Completing with no frame makes an aborted transfer look like a missing one, and that is
      // how a timeout ends as noUniqueMatch. The isCompleted() check keeps a second abort from
      // completing it twice.
      if (fetchHangs && !hangingFetch.isCompleted()) hangingFetch.complete(std::nullopt);
    };
    c.refreshStatus = [this]() -> QCoro::Task<> {
      calls.push_back("refresh");
      if (refreshFails) throw std::runtime_error("no answer");
      co_return;
    };
    // The question is counted before it is compared: with notReadyRounds at 2, the first two
    // answers are false and the third is true.
    c.acceptingCommands = [this] { return ++readyAsked > notReadyRounds; };
    return c;
  }
};

// Timers that never wait: the waits are counted and the guard fires only when the test says so.
struct TestTimers {
  std::vector<std::chrono::milliseconds> waits;
  std::vector<std::chrono::milliseconds> guards;
  std::function<void()> pendingGuard;
  bool guardCancelled = false;
  bool fireGuardAtOnce = false;

  PretestTimers timers() {
    PretestTimers t;
    t.wait = [this](std::chrono::milliseconds d) -> QCoro::Task<> {
      waits.push_back(d);
      co_return;
    };
    t.startGuard = [this](std::chrono::milliseconds after, std::function<void()> fire) {
      guards.push_back(after);
      // Fires inside startGuard, before the caller has received the cancel function, so the code
      // under test must cope with a guard that has run by the time it returns.
      if (fireGuardAtOnce) {
        fire();
      } else {
        pendingGuard = std::move(fire);
      }
      // Cancelling just sets a flag, which lets a test see that the guard was called off.
      return std::function<void()>([this] { guardCancelled = true; });
    };
    return t;
  }
};

const AdaptiveJpegPretest kRequest{.priorities = {P::skyAndClouds, P::moon}, .sunTolerance = 0};

TEST(AdaptiveJpegPretestTest, ASuccessfulShotIsMeteredLoggedAndTheRunEnded) {
  ScriptedCamera camera;
  TestTimers timers;
  orvane::testing::LogCapture log;
  const JpegPretestResult result = runTask(runAdaptiveJpegPretest(camera.camera(), kRequest, timers.timers()));
  EXPECT_EQ(result.status, S::success);
  // ASSERT leaves the test here if either part is absent, which protects the dereferences below.
  ASSERT_TRUE(result.measurement && result.jpeg);
  EXPECT_EQ(result.measurement->width, 64);
  EXPECT_EQ(result.measurement->height, 48);
  EXPECT_EQ(result.measurement->pixels, 64 * 48);
  EXPECT_EQ(result.measurement->clippedPixels, 0);
  // The result carries the camera's bytes unchanged, not a newly encoded image.
  EXPECT_EQ(*result.jpeg, camera.frame->toStdString());
  // The run ends before the status refresh, so the readiness loop works on a camera that is no
  // longer held by the run.
  EXPECT_EQ(camera.calls, (std::vector<std::string>{"begin", "shoot ISO 200", "fetch", "end", "refresh"}));
  EXPECT_EQ(timers.guards, std::vector<std::chrono::milliseconds>{kPretestFetchGuard});
  EXPECT_TRUE(timers.guardCancelled);
  EXPECT_TRUE(timers.waits.empty());  // ready at the first round
  // In a flat grey frame the channels agree, so the red value can stand for the largest of the
  // three that the line reports.
  const std::string expected = "ridizu[adaptive]: JPEG pretest 64x48; priorities=skyAndClouds,moon sunTolerance=0.0 EV; p=" +
                               std::to_string(result.measurement->p99Red) + " clipped=0.0";
  EXPECT_TRUE(log.contains(expected)) << (log.lines().empty() ? "" : log.lines().back());
}

TEST(AdaptiveJpegPretestTest, EachFailureHasItsStatusAndTheRunIsStillEnded) {
  struct Case {
    const char* what;
    std::function<void(ScriptedCamera&)> setUp;
    S status;
    std::vector<std::string> calls;
    // Null skips the log check; it does not claim that nothing was logged.
    const char* logged;
  };
  // The call lists carry the rule for cleaning up: a run that began is ended whatever fails later,
  // one whose begin threw is not, and the refresh follows in both cases. When another camera is
  // current, nothing is called at all.
  const std::vector<Case> cases = {
      {"no frame capability", [](ScriptedCamera& c) { c.canReturnFrame = false; }, S::unavailable,
       {"begin", "end", "refresh"}, nullptr},
      {"exposure unknown", [](ScriptedCamera& c) { c.exposure.reset(); }, S::captureFailed,
       {"begin", "end", "refresh"}, nullptr},
      {"no frame back", [](ScriptedCamera& c) { c.frame.reset(); }, S::noUniqueMatch,
       {"begin", "shoot ISO 200", "fetch", "end", "refresh"}, nullptr},
      {"frame not a JPEG", [](ScriptedCamera& c) { c.frame = QByteArray("not a jpeg"); }, S::decodeFailed,
       {"begin", "shoot ISO 200", "fetch", "end", "refresh"}, "camera preview"},
      {"fetch fails", [](ScriptedCamera& c) { c.fetchThrows = true; }, S::captureFailed,
       {"begin", "shoot ISO 200", "fetch", "end", "refresh"}, "ridizu[adaptive]: JPEG pretest failed — transfer broke"},
      {"camera busy: never begun, so not ended", [](ScriptedCamera& c) { c.beginFails = true; }, S::captureFailed,
       {"begin", "refresh"}, "ridizu[adaptive]: JPEG pretest failed — camera_busy"},
      {"cleanup fails: the result stands", [](ScriptedCamera& c) { c.endFails = true; }, S::success,
       {"begin", "shoot ISO 200", "fetch", "end", "refresh"}, "ridizu[adaptive]: JPEG pretest cleanup failed — lease lost"},
      {"another camera current: nothing begun, no wait", [](ScriptedCamera& c) { c.current = false; },
       S::captureFailed, {}, nullptr},
  };
  for (const Case& c : cases) {
    // Fresh camera, timers and log for each case, since calls and counters add up over a run.
    ScriptedCamera camera;
    c.setUp(camera);
    TestTimers timers;
    orvane::testing::LogCapture log;
    const JpegPretestResult result = runTask(runAdaptiveJpegPretest(camera.camera(), kRequest, timers.timers()));
    EXPECT_EQ(result.status, c.status) << c.what;
    // The JPEG is handed out exactly on success; a frame that was fetched but could not be decoded
    // is withheld.
    EXPECT_EQ(result.jpeg.has_value(), c.status == S::success) << c.what;
    EXPECT_EQ(camera.calls, c.calls) << c.what;
    if (c.logged != nullptr) EXPECT_TRUE(log.contains(c.logged)) << c.what;
  }
}

TEST(AdaptiveJpegPretestTest, AHangingFetchIsAbortedByTheGuard) {
  ScriptedCamera camera;
  camera.fetchHangs = true;
  TestTimers timers;
  timers.fireGuardAtOnce = true;  // the 20 s pass before the frame arrives
  const JpegPretestResult result = runTask(runAdaptiveJpegPretest(camera.camera(), kRequest, timers.timers()));
  EXPECT_EQ(result.status, S::noUniqueMatch);
  // Written as 20 s rather than with the constant, so a change to the limit shows up here.
  EXPECT_EQ(timers.guards, std::vector<std::chrono::milliseconds>{std::chrono::seconds(20)});
  // The guard is started ahead of the fetch, so firing at once puts "abort" before "fetch". By
  // then the completer is already complete, and the fetch returns immediately without a frame.
  EXPECT_EQ(camera.calls, (std::vector<std::string>{"begin", "shoot ISO 200", "abort", "fetch", "end", "refresh"}));
}

TEST(AdaptiveJpegPretestTest, TheReadinessWaitStopsAfterTwelveRoundsOrWhenTheCameraChanges) {
  {
    ScriptedCamera camera;
    camera.notReadyRounds = 1000;  // never accepts commands
    TestTimers timers;
    // The photo is already metered when the readiness loop starts, so a camera that stays busy
    // does not spoil the result. The loop gives up after 12 waits of 300 ms, 3.6 s in all.
    EXPECT_EQ(runTask(runAdaptiveJpegPretest(camera.camera(), kRequest, timers.timers())).status, S::success);
    EXPECT_EQ(timers.waits, std::vector<std::chrono::milliseconds>(12, std::chrono::milliseconds(300)));
    EXPECT_EQ(camera.readyAsked, 12);
  }
  {
    ScriptedCamera camera;
    camera.refreshFails = true;  // a failed status call waits and tries again
    TestTimers timers;
    runTask(runAdaptiveJpegPretest(camera.camera(), kRequest, timers.timers()));
    EXPECT_EQ(timers.waits.size(), 12u);
    // The refresh throws before acceptingCommands is asked, so the count stays at 0 although all
    // twelve rounds take their wait.
    EXPECT_EQ(camera.readyAsked, 0);
  }
  {
    ScriptedCamera camera;
    camera.notReadyRounds = 1000;
    camera.currentAfterChecks = 4;  // the first check before the run, then three rounds
    TestTimers timers;
    runTask(runAdaptiveJpegPretest(camera.camera(), kRequest, timers.timers()));
    // One check goes to the start and three to the rounds; the fifth fails and ends the loop,
    // leaving three waits.
    EXPECT_EQ(timers.waits.size(), 3u);
  }
  {
    ScriptedCamera camera;
    camera.notReadyRounds = 2;
    TestTimers timers;
    runTask(runAdaptiveJpegPretest(camera.camera(), kRequest, timers.timers()));
    // Rounds one and two are refused and waited out; the third is accepted and adds no wait.
    EXPECT_EQ(timers.waits.size(), 2u);
  }
}

TEST(AdaptiveJpegPretestTest, TheLogLineWritesTheToleranceAndTheClippedShare) {
  // The p value is the largest of the three channels, here green with 251. The clipped share is 3
  // / 1000 = 0.003, taken from `pixels` and not from 6000 x 4000.
  const JpegPretestMeasurement measurement{.width = 6000, .height = 4000, .p99Red = 200, .p99Green = 251,
                                           .p99Blue = 190, .clippedPixels = 3, .pixels = 1000};
  EXPECT_EQ(adaptivePretestLogLine(measurement, {.priorities = {P::sun}, .sunTolerance = 0.5}),
            "ridizu[adaptive]: JPEG pretest 6000x4000; priorities=sun sunTolerance=0.5 EV; p=251 clipped=0.003");
  // With zero pixels the share must come out as 0.0 and not as a division by zero; an empty
  // priority set leaves nothing after the equals sign.
  EXPECT_EQ(adaptivePretestLogLine({}, {}), "ridizu[adaptive]: JPEG pretest 0x0; priorities= sunTolerance=0.0 EV; p=0 clipped=0.0");
}

}  // namespace
}  // namespace orvane::planning
