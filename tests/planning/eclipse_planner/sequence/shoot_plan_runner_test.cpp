#include "planning/eclipse_planner/sequence/shoot_plan_runner.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <vector>

#include "camera/drivers/virtual_camera.h"
#include "planning/eclipse_planner/schedule_run_controller.h"
#include "planning/eclipse_planner/sequence/driver_shot_camera.h"
#include "support/async_test_helpers.h"
#include "support/manual_camera_clock.h"
#include "support/task_runner.h"

namespace orvane::planning {
namespace {

using namespace std::chrono_literals;
using common::ExposureSetting;

// A camera that logs the clock at each frame; a frame may take time and fail.
class LoggingCamera final : public ScheduleShotCamera {
 public:
  explicit LoggingCamera(testing::ManualCameraClock& clock) : clock_(clock) {}
  bool connected() const override { return connectedNow; }
  bool writesExposure() const override { return true; }
  QCoro::Task<> applyExposure(const ExposureSetting& shot) override {
    applied.push_back(shot.shutterSeconds);
    co_return;
  }
  QCoro::Task<> capture(const ExposureSetting& shot) override {
    captureMs.push_back(clock_.nowMicros() / 1000);
    if (frameTime.count() > 0) co_await clock_.wait(frameTime);
    if (failNext) {
      failNext = false;
      throw std::runtime_error("card full");
    }
    (void)shot;
  }
  bool connectedNow = true;
  bool failNext = false;
  std::chrono::milliseconds frameTime{0};
  std::vector<double> applied;
  std::vector<std::int64_t> captureMs;

 private:
  testing::ManualCameraClock& clock_;
};

ExposureSetting shotAt(std::int64_t ms, double shutter = 0.01) {
  ExposureSetting shot;
  shot.time = base::DateTime::fromMillisecondsSinceEpoch(ms, true);
  shot.iso = 100;
  shot.fNumber = 8;
  shot.shutterSeconds = shutter;
  return shot;
}

struct ManualRig {
  testing::ManualCameraClock clock;
  std::shared_ptr<LoggingCamera> camera = std::make_shared<LoggingCamera>(clock);
  std::int64_t startMs() const { return clock.nowMicros() / 1000; }
  ShootPlanRunner::Clock now() {
    return [this] { return base::DateTime::fromMillisecondsSinceEpoch(clock.nowMicros() / 1000, true); };
  }
};

TEST(ShootPlanRunnerTest, ShotsFireAtTheirPlannedInstantsAndBracketsBackToBack) {
  ManualRig rig;
  const std::int64_t t0 = rig.startMs();
  ShootPlanRunner run(rig.camera, rig.now(), rig.clock,
                      {shotAt(t0 + 3000), shotAt(t0 + 1000, 0.5), shotAt(t0 + 1000, 1), shotAt(t0 + 2000)});
  int notified = 0;
  auto listening = run.addListener([&] { ++notified; });
  run.start();
  EXPECT_EQ(run.phase(), ShootPlanPhase::waiting);
  rig.clock.advance(999ms);
  EXPECT_TRUE(rig.camera->captureMs.empty());
  rig.clock.advance(1ms);
  // The two frames of the bracket at 1 s go one after the other, in order.
  EXPECT_EQ(rig.camera->captureMs, (std::vector<std::int64_t>{t0 + 1000, t0 + 1000}));
  EXPECT_EQ(rig.camera->applied, (std::vector<double>{0.5, 1}));
  rig.clock.advance(2000ms);
  EXPECT_EQ(rig.camera->captureMs, (std::vector<std::int64_t>{t0 + 1000, t0 + 1000, t0 + 2000, t0 + 3000}));
  EXPECT_EQ(run.phase(), ShootPlanPhase::done);
  EXPECT_EQ(run.progress(), 4);
  EXPECT_EQ(run.completedShotInstantsMs(), (std::vector<std::int64_t>{t0 + 1000, t0 + 1000, t0 + 2000, t0 + 3000}));
  EXPECT_GT(notified, 4);
  EXPECT_FALSE(run.waiting());
}

TEST(ShootPlanRunnerTest, ALateShotIsSkippedNotFiredLate) {
  ManualRig rig;
  const std::int64_t t0 = rig.startMs();
  // One shot already past at the start; the frame at 1 s takes 1.5 s, so the
  // shot at 2 s is past when the camera is free again; the one at 3 s fires.
  rig.camera->frameTime = 1500ms;
  ShootPlanRunner run(rig.camera, rig.now(), rig.clock,
                      {shotAt(t0 - 10), shotAt(t0 + 1000), shotAt(t0 + 2000), shotAt(t0 + 3000)});
  run.start();
  rig.clock.advance(5000ms);
  EXPECT_EQ(rig.camera->captureMs, (std::vector<std::int64_t>{t0 + 1000, t0 + 3000}));
  ASSERT_EQ(run.records().size(), 4u);
  EXPECT_EQ(run.records()[0].outcome, ShotOutcome::skippedLate);
  EXPECT_EQ(run.records()[1].outcome, ShotOutcome::fired);
  EXPECT_EQ(run.records()[2].outcome, ShotOutcome::skippedLate);
  EXPECT_EQ(run.records()[3].outcome, ShotOutcome::fired);
  EXPECT_EQ(run.progress(), 2);
}

TEST(ShootPlanRunnerTest, AShotAtTheStartInstantFiresAtOnce) {
  ManualRig rig;
  const std::int64_t t0 = rig.startMs();
  ShootPlanRunner run(rig.camera, rig.now(), rig.clock, {shotAt(t0)});
  run.start();
  rig.clock.advance(0ms);
  EXPECT_EQ(rig.camera->captureMs, (std::vector<std::int64_t>{t0}));
}

TEST(ShootPlanRunnerTest, StoppingCancelsTheWaitAndAFrameInFlightFinishesFirst) {
  ManualRig rig;
  const std::int64_t t0 = rig.startMs();
  {
    ShootPlanRunner run(rig.camera, rig.now(), rig.clock, {shotAt(t0 + 1000), shotAt(t0 + 2000)});
    run.start();
    ASSERT_TRUE(run.waiting());
    int done = 0;
    run.stop([&] { ++done; });
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(run.waiting());
    EXPECT_EQ(run.phase(), ShootPlanPhase::stopped);
    rig.clock.advance(5000ms);
    EXPECT_TRUE(rig.camera->captureMs.empty());
    // A second stop answers at once.
    run.stop([&] { ++done; });
    EXPECT_EQ(done, 2);
  }
  // Stopped during a frame: the frame ends, then nothing more fires.
  rig.camera->frameTime = 500ms;
  const std::int64_t t1 = rig.startMs();
  ShootPlanRunner run(rig.camera, rig.now(), rig.clock, {shotAt(t1 + 100), shotAt(t1 + 1000)});
  run.start();
  rig.clock.advance(200ms);
  ASSERT_EQ(run.phase(), ShootPlanPhase::firing);
  bool done = false;
  run.stop([&] { done = true; });
  EXPECT_FALSE(done);
  rig.clock.advance(400ms);
  EXPECT_TRUE(done);
  EXPECT_EQ(run.phase(), ShootPlanPhase::stopped);
  rig.clock.advance(2000ms);
  EXPECT_EQ(rig.camera->captureMs.size(), 1u);
  EXPECT_EQ(run.progress(), 1);
}

TEST(ShootPlanRunnerTest, AFailedOrDisconnectedFrameIsRecordedAndTheRunGoesOn) {
  ManualRig rig;
  const std::int64_t t0 = rig.startMs();
  rig.camera->failNext = true;
  ShootPlanRunner run(rig.camera, rig.now(), rig.clock, {shotAt(t0 + 100), shotAt(t0 + 200), shotAt(t0 + 300)});
  run.start();
  rig.clock.advance(150ms);
  rig.camera->connectedNow = false;
  rig.clock.advance(100ms);
  rig.camera->connectedNow = true;
  rig.clock.advance(100ms);
  ASSERT_EQ(run.records().size(), 3u);
  EXPECT_EQ(run.records()[0].outcome, ShotOutcome::failed);
  EXPECT_EQ(run.records()[0].error, "card full");
  EXPECT_EQ(run.records()[1].outcome, ShotOutcome::failed);
  EXPECT_EQ(run.records()[1].error, "camera not connected");
  EXPECT_EQ(run.records()[2].outcome, ShotOutcome::fired);
  EXPECT_EQ(run.progress(), 1);
}

TEST(ShootPlanRunnerTest, DestroyingTheRunStopsEveryTimer) {
  ManualRig rig;
  const std::int64_t t0 = rig.startMs();
  auto run = std::make_unique<ShootPlanRunner>(rig.camera, rig.now(), rig.clock,
                                               std::vector<ExposureSetting>{shotAt(t0 + 1000)});
  run->start();
  run.reset();
  rig.clock.advance(2000ms);
  EXPECT_TRUE(rig.camera->captureMs.empty());
}

TEST(ShootPlanRunnerTest, ARunDestroyedDuringAFrameLetsTheFrameFinishOnALiveCamera) {
  ManualRig rig;
  const std::int64_t t0 = rig.startMs();
  // The run holds the only reference to its camera.
  auto camera = std::make_shared<LoggingCamera>(rig.clock);
  camera->frameTime = 500ms;
  const std::weak_ptr<LoggingCamera> watched = camera;
  auto run = std::make_unique<ShootPlanRunner>(std::move(camera), rig.now(), rig.clock,
                                               std::vector<ExposureSetting>{shotAt(t0 + 100), shotAt(t0 + 1000)});
  run->start();
  rig.clock.advance(200ms);
  ASSERT_EQ(run->phase(), ShootPlanPhase::firing);
  run.reset();
  EXPECT_FALSE(watched.expired());
  rig.clock.advance(2000ms);
  EXPECT_TRUE(watched.expired());
}

TEST(ShootPlanRunnerTest, WithoutACameraRemoteRunsAreNotAvailable) {
  cameraRemoteHooksPort.clear();
  EXPECT_FALSE(scheduleRunsAvailable());
  ScheduleRunController controller([] { return base::DateTime::now(); }, [] { return std::vector<ExposureSetting>{shotAt(0)}; });
  controller.enabled = true;
  startScheduleRun(controller);
  EXPECT_TRUE(controller.running);
  EXPECT_EQ(controller.currentRun(), nullptr);
}

TEST(ShootPlanRunnerTest, TheVirtualCameraIsShotOnTheRealClock) {
  auto driver = std::make_shared<camera::VirtualCamera>(std::make_shared<camera::VirtualRig>(), "Virtual Camera");
  testing::runTask(driver->connect());
  auto shotCamera = std::make_shared<DriverShotCamera>(driver, camera::loopCameraClock());
  const std::int64_t t0 = base::DateTime::now().millisecondsSinceEpoch();
  std::vector<ExposureSetting> shots;
  for (int i = 1; i <= 3; ++i) shots.push_back(shotAt(t0 + 150 * i, 0.02));
  ShootPlanRunner run(shotCamera, [] { return base::DateTime::now(); }, camera::loopCameraClock(), shots);
  run.start();
  ASSERT_TRUE(testing::runLoopUntil([&] { return run.phase() == ShootPlanPhase::done; }, 5000ms));
  EXPECT_EQ(driver->framesExposed(), 3);
  ASSERT_EQ(run.records().size(), 3u);
  for (const ShotRecord& record : run.records()) {
    EXPECT_EQ(record.outcome, ShotOutcome::fired);
    // Not early (the timer may round 1 ms down); the lateness bound of the timing benchmark is far tighter.
    EXPECT_GE(record.triggeredMs, record.shot.time.millisecondsSinceEpoch() - 2);
    EXPECT_LT(record.triggeredMs - record.shot.time.millisecondsSinceEpoch(), 140);
  }
  testing::runTask(driver->close());
}

}  // namespace
}  // namespace orvane::planning
