/*
 * Drives the page state's exposure probe and its waits for live frames against a scripted camera
 * body. The fixture connects that body through a real connection manager and hands the page
 * lambdas for the confirmation dialog and for the measuring of each end, recording how often and
 * for what they are called. Frames arrive through takeLiveFrame and time passes through the manual
 * clock, so a test picks the exact moment a wait ends. What must be observed midway is started
 * with runDetached, because runTask returns only when the task has finished.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "camera/camera_error.h"
#include "camera/camera_live_view.h"
#include "camera/connections/camera_connection_manager.h"
#include "camera/connections/scripted_camera_driver.h"
#include "camera/remote/camera_remote_page_state.h"
#include "common/state/hardware_lease_registry.h"
#include "platform/core/async.h"
#include "platform/core/completer.h"
#include "support/log_capture.h"
#include "support/manual_camera_clock.h"
#include "support/task_runner.h"

namespace orvane::camera {
namespace {

using namespace std::chrono_literals;
using orvane::testing::LogCapture;
using orvane::testing::runTask;
using Frame = std::vector<std::uint8_t>;

// A scripted body whose exposure the probe may move and put back, with or
// without live view.
class LiveBody : public testing::ScriptedCameraDriver, public CameraLiveView {
 public:
  explicit LiveBody(bool offersLiveView)
      : ScriptedCameraDriver("Live body", CameraBrand::sony), offers_(offersLiveView) {
    status.iso = 400;
    // The low 16 bits hold the denominator: 0x007D is 125. The code 0x0001'0FA0 used further down
    // is 1/4000 s in the same way.
    status.shutter = 0x0001'007D;  // 1/125 s
  }
  // Writes in the order they arrive. They do not change `status`, so the body goes on reporting
  // 1/125 s whatever a probe has written.
  std::vector<std::int64_t> shutterWrites;

  // The class always implements the interface, so a null here is what makes a body count as having
  // no live view.
  CameraLiveView* liveView() override { return offers_ ? this : nullptr; }
  QCoro::Task<> startLiveView() override { co_return; }
  QCoro::Task<> stopLiveView() override { co_return; }
  QCoro::Task<> setShutterSpeed(std::int64_t code) override {
    shutterWrites.push_back(code);
    co_return;
  }

 private:
  bool offers_;
};

// Marks both ends, at the extremes of the 0 to 255 brightness scale.
SpotRegion clippedSpots() { return {.highlight = {.brightness = 255}, .shadow = {.brightness = 0}}; }

class CameraRemotePageProbeTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // Time limits on the manual clock expire only when it is moved, so a wait left over from a
    // test is let run out before the disconnect is awaited.
    clock.advance(1min);
    runTask(manager.disconnectAllCameras());
  }

  // The factory hands out the body made here, so the test and the manager share one object and its
  // recorded writes can be read afterwards. A call while another camera is connected makes the new
  // body take over.
  std::shared_ptr<LiveBody> connect(bool liveView = true) {
    auto body = std::make_shared<LiveBody>(liveView);
    runTask(manager.connectWithDriver([body] { return body; }, CameraLink::usb));
    body->publish(body->status);
    return body;
  }
  // A page whose dialog answers `confirm` and whose stepping path answers
  // what `measure` gives for each end.
  std::unique_ptr<CameraRemotePageState> page(
      bool confirm,
      std::function<QCoro::Task<std::optional<ExposureProbeEnd>>(ExposureRangeProbe&, std::string)> measure = {}) {
    CameraRemotePageServices services{.manager = &manager, .clock = &clock};
    // The coroutine lambdas read their captures from the closure object, so that object has to
    // outlive each suspended call. Moving the services into the page state below ties the two
    // lifetimes together.
    services.confirmExposureProbe = [this, confirm]() -> QCoro::Task<bool> {
      ++confirmations;
      co_return confirm;
    };
    services.probeStepping = [this, measure](ExposureRangeProbe& probe, std::shared_ptr<CameraDriver>,
                                             std::string end) -> QCoro::Task<std::optional<ExposureProbeEnd>> {
      // Noted before measuring, so an end counts as started even when its measurement is suspended
      // or throws.
      measured.push_back(end);
      // Calling an empty std::function would throw, so without `measure` each end simply gives no
      // reading.
      if (!measure) co_return std::nullopt;
      co_return co_await measure(probe, end);
    };
    auto state = std::make_unique<CameraRemotePageState>(std::move(services));
    state->initPage();
    return state;
  }

  // The manager is built from the addresses of the clock and the registry, so both are declared
  // before it and are destroyed after it.
  orvane::testing::ManualCameraClock clock;
  common::HardwareLeaseRegistry hardware;
  CameraConnectionManager manager{CameraConnectionServices{&clock, &hardware}};
  // Counts the times the dialog was asked, whatever it answered.
  int confirmations = 0;
  std::vector<std::string> measured;
};

TEST_F(CameraRemotePageProbeTest, TheConfirmedMeasureProbesOnlyALiveCameraWithBothSpotsAndNoProbeRunning) {
  const struct {
    const char* name;
    bool confirm;
    bool liveView;
    bool spots;
    bool probes;
  } cases[] = {
      {"confirmed", true, true, true, true},
      {"cancelled", false, true, true, false},
      {"no live view", true, false, true, false},
      {"no spots marked", true, true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The list belongs to the fixture, so an earlier row's ends would otherwise make a row that
    // must not probe look as if it had.
    measured.clear();
    connect(c.liveView);
    auto state = page(c.confirm);
    // The page is new in each row, so skipping this call leaves it without marked spots.
    if (c.spots) state->setSpotRegion(clippedSpots());
    runTask(state->confirmAndProbe());
    EXPECT_EQ(!measured.empty(), c.probes);
    EXPECT_FALSE(state->probeRunning());
    runTask(manager.disconnectCameraSession());
  }
}

TEST_F(CameraRemotePageProbeTest, ConfirmingWhileAProbeRunsStartsNothing) {
  connect();
  platform::Completer<void> gate;
  auto state = page(true, [&gate](ExposureRangeProbe&, std::string) -> QCoro::Task<std::optional<ExposureProbeEnd>> {
    co_await gate;
    co_return std::nullopt;
  });
  state->setSpotRegion(clippedSpots());
  // Runs as far as the gate inside the highlight measurement, which is why the checks below can
  // follow without turning the event loop.
  platform::runDetached(state->confirmAndProbe());
  ASSERT_TRUE(state->probeRunning());
  ASSERT_EQ(measured, std::vector<std::string>{"highlight"});

  // This call may be awaited to its end although the gate is closed: it asks the dialog, finds the
  // first probe running and returns before measuring.
  runTask(state->confirmAndProbe());
  EXPECT_EQ(confirmations, 2) << "the dialog is shown";
  EXPECT_EQ(measured, std::vector<std::string>{"highlight"}) << "no second probe";
  // The shadow end awaits the same gate, which is complete by then and no longer holds it.
  gate.complete();
  orvane::testing::runLoopUntil([&] { return !state->probeRunning(); });
  EXPECT_EQ(measured, (std::vector<std::string>{"highlight", "shadow"}));
}

TEST_F(CameraRemotePageProbeTest, ReadingsAreKeptUntilANewOneComesAndAFailedProbeKeepsThemAll) {
  LogCapture log;
  connect();
  // Queued answers, one taken from the front per end and probe. Three probes run, so each list
  // needs three entries.
  std::vector<std::optional<double>> highlights, shadows;
  bool shadowFails = false;
  auto state = page(true, [&](ExposureRangeProbe&, std::string end) -> QCoro::Task<std::optional<ExposureProbeEnd>> {
    std::vector<std::optional<double>>& answers = end == "highlight" ? highlights : shadows;
    const std::optional<double> ev = answers.front();
    answers.erase(answers.begin());
    if (end == "shadow" && shadowFails) throw CameraError(CameraErrorKind::failed, "shadow metering failed");
    if (!ev) co_return std::nullopt;
    co_return ExposureProbeEnd{.ev100 = *ev, .readingCode = 128};
  });
  const auto evOf = [](const std::optional<ExposureProbeEnd>& reading) {
    return reading ? std::optional<double>(reading->ev100) : std::nullopt;
  };

  highlights = {12.0, 13.0, std::nullopt};
  // Probe one gives 12.0 and -2.0. Probe two gives 13.0 and no shadow, so -2.0 stays. Probe three
  // takes the 0.0 off its list and then throws, so that value never becomes a reading.
  shadows = {-2.0, std::nullopt, 0.0};
  runTask(state->runProbe(clippedSpots()));
  EXPECT_EQ(evOf(state->highlightReading()), 12.0);
  EXPECT_EQ(evOf(state->shadowReading()), -2.0);
  runTask(state->runProbe(clippedSpots()));
  EXPECT_EQ(evOf(state->highlightReading()), 13.0);
  EXPECT_EQ(evOf(state->shadowReading()), -2.0) << "a missing reading keeps the previous one";

  shadowFails = true;
  // The exception does not come out of runProbe; it ends in the log line checked below.
  runTask(state->runProbe(clippedSpots()));
  EXPECT_EQ(evOf(state->highlightReading()), 13.0) << "the failed probe stores nothing new";
  EXPECT_EQ(evOf(state->shadowReading()), -2.0);
  EXPECT_FALSE(state->probeRunning());
  EXPECT_FALSE(state->awaitingLiveFrame());
  EXPECT_TRUE(log.contains("ridizu[spot]: probe failed: shadow metering failed"));
}

TEST_F(CameraRemotePageProbeTest, TheProbeWaitsForTheThirdFrameAfterEachChangeAndPutsTheShutterBack) {
  const auto body = connect();
  std::optional<Frame> seen;
  auto state =
      page(true, [&](ExposureRangeProbe& probe, std::string end) -> QCoro::Task<std::optional<ExposureProbeEnd>> {
        // The shadow end returns at once, so the three frames below all belong to the single
        // highlight wait.
        if (end != "highlight") co_return std::nullopt;
        co_await manager.setShutterSpeed(0x0001'0FA0, probe.lease());
        seen = co_await probe.settledFrame();
        co_return std::nullopt;
      });
  platform::runDetached(state->runProbe(clippedSpots()));
  for (std::uint8_t frame = 1; frame <= 3; ++frame) {
    ASSERT_TRUE(state->awaitingLiveFrame()) << int(frame);
    // Three seconds pass in total, which stays under the 4 s limit of a single frame wait.
    clock.advance(1s);
    state->takeLiveFrame({frame});
  }
  orvane::testing::runLoopUntil([&] { return !state->probeRunning(); });
  EXPECT_EQ(seen, Frame{3});
  // The second write is the code the body reported before the probe, sent once measuring is over.
  EXPECT_EQ(body->shutterWrites, (std::vector<std::int64_t>{0x0001'0FA0, 0x0001'007D}));
}

TEST_F(CameraRemotePageProbeTest, AFrameWaitGivesTheLastOfItsFramesOrNothing) {
  struct Step {
    std::chrono::milliseconds after;
    std::optional<std::uint8_t> frame;  // none: the clock only moves
  };
  const struct {
    const char* name;
    // The limit restarts with each frame. In the third row the frames come at 3.9 s and 7.8 s, the
    // wait is still open at 11.799 s, and it ends 1 ms later, 4 s after the last frame.
    std::vector<Step> steps;
    std::function<void(CameraRemotePageState&)> then;  // after the steps, before the answer
    std::optional<Frame> answer;
  } cases[] = {
      {"three frames: the third", {{10ms, 1}, {10ms, 2}, {10ms, 3}}, {}, Frame{3}},
      {"a stalled first wait ends after 4 s", {{3999ms, {}}, {1ms, {}}}, {}, std::nullopt},
      {"each wait has its own 4 s", {{3900ms, 1}, {3900ms, 2}, {3999ms, {}}, {1ms, {}}}, {}, std::nullopt},
      {"the page goes", {{10ms, 1}}, [](CameraRemotePageState& state) { state.disposePage(); }, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    connect();
    auto state = page(true);
    state->takeLiveFrame({9});  // before the call: no one waits for it
    // The outer optional tells whether the wait has ended, the inner one whether it ended with a
    // frame.
    std::optional<std::optional<Frame>> answer;
    // Page and result are parameters, not captures: the closure is a temporary that is gone after
    // this statement, while the coroutine is still suspended.
    platform::runDetached([](CameraRemotePageState& page, std::optional<std::optional<Frame>>& into) -> QCoro::Task<> {
      // The argument is the number of frames to let pass, so 2 yields the third.
      into = co_await page.waitForLiveFrames(2);
    }(*state, answer));
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      // Checked ahead of each step, so a wait that ends too early fails at the step where it
      // happened.
      EXPECT_FALSE(answer) << "step " << i;
      clock.advance(c.steps[i].after);
      if (c.steps[i].frame) state->takeLiveFrame({*c.steps[i].frame});
    }
    if (c.then) c.then(*state);
    ASSERT_TRUE(answer);
    EXPECT_EQ(*answer, c.answer);
    EXPECT_FALSE(state->awaitingLiveFrame());
    runTask(manager.disconnectCameraSession());
  }
}

TEST_F(CameraRemotePageProbeTest, AFrameFromACameraThatNoLongerOffersLiveViewGivesNothing) {
  connect();
  auto state = page(true);
  std::optional<std::optional<Frame>> answer;
  platform::runDetached([](CameraRemotePageState& page, std::optional<std::optional<Frame>>& into) -> QCoro::Task<> {
    into = co_await page.waitForLiveFrames(2);
  }(*state, answer));
  state->takeLiveFrame({1});
  ASSERT_FALSE(answer);
  connect(false);  // another camera, without live view, takes over
  state->takeLiveFrame({2});
  // With live view still offered, a second frame would leave the wait open for a third. No time
  // has passed either, so the change of camera is what ended it.
  ASSERT_TRUE(answer);
  EXPECT_EQ(*answer, std::nullopt);
}

}  // namespace
}  // namespace orvane::camera
