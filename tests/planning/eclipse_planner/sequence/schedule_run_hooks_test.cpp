/*
 * Tests the hooks that attachScheduleRunHooks puts on a ShootPlanRunner. groupAdapter is shown the
 * frames of a slot, prepareFrame arms the metered one, and afterFrame or afterGroup fetches its
 * picture, depending on how many frames the slot has. The tests call these hooks by hand in the
 * order of a run, and read the outcome from the shared ramp and from the calls noted by the fake
 * body. The last test goes through the schedule page and checks who gets the hooks at all.
 */
#include "planning/eclipse_planner/sequence/schedule_run_hooks.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "camera/remote/camera_shoot_controller.h"
#include "camera/remote/capture_fetch_body.h"
#include "common/settings/exposure_settings.h"
#include "planning/eclipse_planner/sequence/scripted_capture_source.h"
#include "planning/eclipse_planner/sequence/shoot_schedule_page_state.h"
#include "platform/core/async.h"
#include "platform/core/microtask_queue.h"
#include "support/async_test_helpers.h"
#include "support/manual_camera_clock.h"
#include "support/task_runner.h"

namespace orvane::planning {
namespace {

using namespace std::chrono_literals;
using camera::testing::CaptureFetchBody;
using common::ExposureSetting;
using orvane::testing::runTask;
using Status = ScheduleAutoExposureStatus;
using Calls = std::vector<std::string>;

// Far ahead of the manual clock: a started run waits for it.
const base::DateTime kEight = base::DateTime::utc(2037, 8, 2, 20, 0);
// One interval of 5 s after the first slot.
const base::DateTime kEightFive = kEight.add(base::Duration::seconds(5));

std::vector<std::uint8_t> greyJpeg(int level) {
  QImage image(64, 48, QImage::Format_RGB32);
  image.fill(QColor(level, level, level));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "JPEG", 95);
  return {bytes.begin(), bytes.end()};
}

// `metered` ends up in the reference flag, which the hooks go by when they decide whether to arm a
// frame.
ExposureSetting frameAt(base::DateTime time, double shutterSeconds, bool metered) {
  ExposureSetting frame;
  frame.time = time;
  frame.iso = 100;
  frame.fNumber = 8;
  frame.shutterSeconds = shutterSeconds;
  frame.reference = metered;
  return frame;
}

ShotRecord shotOf(const ExposureSetting& frame) { return ShotRecord{frame, frame.time, frame}; }

// A run over a shoot controller whose body hands its captures back, with the
// schedule's hooks on a ramp whose feedback is on: 5 s interval, 600 ms per
// frame. Slot one is a metered frame and a member, slot two a metered frame.
struct HookedRun {
  // Declared in order of dependence: the clock and the registry before the manager that points to
  // them, and the ramp before the runner, whose hooks refer to it.
  orvane::testing::ManualCameraClock clock;
  common::HardwareLeaseRegistry hardware;
  camera::CameraConnectionManager manager{camera::CameraConnectionServices{&clock, &hardware}};
  std::shared_ptr<camera::CameraShootController> controller =
      std::make_shared<camera::CameraShootController>(manager, &clock);
  std::shared_ptr<CaptureFetchBody> body = std::make_shared<CaptureFetchBody>();
  ExposureRampController ramp;
  // `metered` and `member` share one time, which makes them one slot of two; `single` stands alone
  // 5 s later.
  const ExposureSetting metered = frameAt(kEight, 1.0 / 125, true);
  const ExposureSetting member = frameAt(kEight, 1.0 / 60, false);
  const ExposureSetting single = frameAt(kEightFive, 1.0 / 125, true);
  std::unique_ptr<ShootPlanRunner> runner;

  HookedRun() {
    body->picture = greyJpeg(118);
    runTask(manager.connectWithDriver([made = body] { return made; }, camera::CameraLink::usb));
    ramp.setEnabled(true);
    // The runner takes its wall time from the manual clock as well, so a run gets no nearer to its
    // first slot unless a test advances that clock.
    runner = std::make_unique<ShootPlanRunner>(
        controller, [this] { return base::DateTime::fromMicrosecondsSinceEpoch(clock.nowMicros(), true); }, clock,
        std::vector<ExposureSetting>{metered, member, single});
    // The hooks are set on a finished runner and before any start. The interval and the overhead
    // are passed as functions; the constants here give a 1/125 s frame a budget of 4242 ms.
    attachScheduleRunHooks(*runner, ramp,
                           {.intervalSeconds = [] { return 5.0; }, .frameOverheadMs = [] { return 600; }});
  }
  // The runner goes first, since it shares the controller and its hooks use the ramp; only then
  // are the cameras disconnected.
  ~HookedRun() {
    runner.reset();
    runTask(manager.disconnectAllCameras());
  }

  // The run's adapter sees both slots, as the run loop shows them to it.
  void planSlots() {
    EXPECT_EQ(runner->groupAdapter({metered, member}).frames.size(), 2u);
    EXPECT_EQ(runner->groupAdapter({single}).frames.size(), 1u);
  }
};

TEST(ScheduleRunHooksTest, TheArmingBudgetIsWhatTheIntervalLeavesAfterShutterOverheadAndSlack) {
  // 5 s − 8 ms shutter − 600 ms overhead − 150 ms.
  EXPECT_EQ(meteringBudgetMs(5.0, 1.0 / 125, 600), 4242);
  // 2000 − 500 − 0 − 150 = 1350 ms.
  EXPECT_EQ(meteringBudgetMs(2.0, 0.5, 0), 1350);

  // A hand-back of 3535 ms needs 4242 ms of room (1.2 ×): it just fits; 3536 ms does not.
  struct Case {
    int measuredMs;
    Status status;
    Calls calls;
  };
  // 3536 × 1.2 = 4243.2 ms is over the budget of 4242 ms, 3535 × 1.2 = 4242 ms is exactly on it.
  // Over budget, the body is not asked to prepare. Each case has a run of its own, so no status
  // carries over.
  for (const Case& c : {Case{3536, Status::feedbackCadenceLimited, {}}, Case{3535, Status::planned, {"prepare"}}}) {
    HookedRun run;
    run.ramp.setMeasuredPhotoReturnMs(c.measuredMs);
    runTask(run.runner->prepareFrame(run.metered));
    EXPECT_EQ(run.ramp.status(), c.status) << c.measuredMs;
    EXPECT_EQ(run.body->calls, c.calls) << c.measuredMs;
  }
}

TEST(ScheduleRunHooksTest, AStaffRunMetersTheArmedFrameOfEachSlot) {
  HookedRun run;
  EXPECT_TRUE(run.controller->holdHostTransfers) << "a Sony body keeps its frames for the run";
  run.planSlots();
  // A return of 1000 ms needs 1200 ms, well inside the budget. Without a measured value the
  // allowance would be too long for a 5 s interval and nothing would be armed.
  run.ramp.setMeasuredPhotoReturnMs(1000);

  // A frame that is not metered is neither armed nor fetched.
  runTask(run.runner->prepareFrame(run.member));
  EXPECT_TRUE(run.body->calls.empty());

  // In a slot of two frames the metered one is fetched right after it is taken.
  runTask(run.runner->prepareFrame(run.metered));
  ASSERT_EQ(run.ramp.status(), Status::planned) << run.ramp.messageCode();
  ASSERT_TRUE(run.ramp.armedFeedback);
  EXPECT_EQ(run.ramp.armedFeedback->frameTime, kEight);
  runTask(run.runner->afterFrame(shotOf(run.metered)));
  EXPECT_EQ(run.body->calls, (Calls{"prepare", "fetch"}));
  ASSERT_TRUE(run.ramp.lastMeterResult) << run.ramp.messageCode();
  EXPECT_FALSE(run.ramp.feedbackBusy);
  // The member's own hook and the end of the slot both come after the fetch. Neither may fetch
  // again, since the arming was used up by the metered frame.
  runTask(run.runner->afterFrame(shotOf(run.member)));
  runTask(run.runner->afterGroup({shotOf(run.metered), shotOf(run.member)}));
  EXPECT_EQ(run.body->calls, (Calls{"prepare", "fetch"})) << "one fetch per metered frame";

  // The one frame of a slot is fetched after its slot, not after the frame.
  run.ramp.lastMeterResult.reset();
  runTask(run.runner->prepareFrame(run.single));
  ASSERT_EQ(run.ramp.status(), Status::planned) << run.ramp.messageCode();
  runTask(run.runner->afterFrame(shotOf(run.single)));
  EXPECT_EQ(run.body->calls, (Calls{"prepare", "fetch", "prepare"}));
  runTask(run.runner->afterGroup({shotOf(run.single)}));
  EXPECT_EQ(run.body->calls, (Calls{"prepare", "fetch", "prepare", "fetch"}));
  EXPECT_TRUE(run.ramp.lastMeterResult) << run.ramp.messageCode();
}

TEST(ScheduleRunHooksTest, AStopWhilethePictureIsFetchedDropsItsResult) {
  HookedRun run;
  run.planSlots();
  run.ramp.setMeasuredPhotoReturnMs(1000);
  // The run has to be active, as the stop below is meant to reach the ramp through a running
  // runner.
  run.runner->start();  // waits for the first slot, years ahead
  ASSERT_TRUE(run.runner->running());
  runTask(run.runner->prepareFrame(run.metered));
  ASSERT_EQ(run.ramp.status(), Status::planned) << run.ramp.messageCode();

  // Closed only after the arming, so that just the fetch is held up. The stop then falls between
  // the request and the arrival of the picture.
  run.body->fetchGate.emplace();
  platform::runDetached(run.runner->afterFrame(shotOf(run.metered)));
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return run.ramp.status() == Status::readingFeedback; }));
  run.runner->requestStop();
  EXPECT_EQ(run.ramp.status(), Status::cancelled);
  run.body->fetchGate->complete();
  // The busy flag drops when the pending fetch has wound up, so the checks below see the state
  // after the late picture and not before it.
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return !run.ramp.feedbackBusy; }));
  EXPECT_EQ(run.body->calls, (Calls{"prepare", "fetch"}));
  EXPECT_FALSE(run.ramp.lastMeterResult) << "the picture of a stopped run is not metered";
  EXPECT_EQ(run.ramp.status(), Status::cancelled);
  EXPECT_EQ(run.ramp.feedbackSource, nullptr);

  // The runner waits on the manual clock but resumes through the event loop, so both have to move:
  // 10 ms of clock and a 1 ms turn per step, at most 100 steps or 1 s of clock time. The predicate
  // that stays false simply lets the loop turn for its full time.
  for (int step = 0; step < 100 && !run.runner->isDone(); ++step) {
    run.clock.advance(10ms);
    orvane::testing::runLoopUntil([] { return false; }, 1ms);
  }
  EXPECT_TRUE(run.runner->isDone());
}

// The hook ports and the exposure settings are global. The ports are filled with functions that
// refer to a test's locals, so they are cleared after each test, and the settings are reset on
// both sides.
class ScheduleRunAttachTest : public ::testing::Test {
 protected:
  void SetUp() override { common::exposureSettings().resetForTesting(); }
  void TearDown() override {
    cameraRemoteHooksPort.clear();
    eclipsePlannerHooksPort.clear();
    common::exposureSettings().resetForTesting();
  }
};

TEST_F(ScheduleRunAttachTest, OnlyAStaffUsersRunGetsTheScheduleHooks) {
  for (const bool staff : {false, true}) {
    SCOPED_TRACE(staff ? "staff" : "no staff rights");
    eclipsePlannerHooksPort.fill({.staffToolsEnabled = [staff] { return staff; }});
    // Declared ahead of the page so that it outlives the page and the run it makes for it.
    testing::RunnerRig rig;
    // Only an observer: the page owns the run through the unique_ptr returned below, and the
    // pointer is good only as long as the page keeps that run.
    ShootPlanRunner* created = nullptr;
    cameraRemoteHooksPort.fill({
        .currentCameraLink = [] { return EclipseCameraLink{.identity = "body-1", .connected = true}; },
        .listenToCameraLink = {},
        .createScheduleRun =
            [&](const EclipseCameraLink&, std::function<base::DateTime()>, std::vector<ExposureSetting> shots) {
              // The pointer is noted before the move, after which `run` is empty. The link and the
              // clock function that the page passes are not used; the rig supplies its own.
              auto run = rig.runner(std::move(shots));
              created = run.get();
              return std::unique_ptr<ScheduleRun>(std::move(run));
            },
    });
    ShootScheduleRequest request{.title = "Evening", .interval = base::Duration::seconds(60)};
    for (int i = 0; i < 3; ++i) request.plannedTimes.push_back(kEight.add(base::Duration::minutes(i)));
    auto page = std::make_unique<ShootSchedulePageState>(request);
    page->toggleAutoShoot();
    page->setRemindersOn(true);
    ASSERT_NE(created, nullptr);
    // An empty std::function converts to false, so without staff rights all four hooks must be
    // unset, not merely idle.
    EXPECT_EQ(static_cast<bool>(created->groupAdapter), staff);
    EXPECT_EQ(static_cast<bool>(created->prepareFrame), staff);
    EXPECT_EQ(static_cast<bool>(created->afterFrame), staff);
    EXPECT_EQ(static_cast<bool>(created->afterGroup), staff);

    // Disarmed, the run winds down within a wait slice.
    ShootPlanRunner& stopping = *created;
    page->toggleAutoShoot();
    ASSERT_TRUE(rig.runOut(stopping, 1s));
    // Runs what the ended run has queued while the page is still there to receive it; only then is
    // the page destroyed.
    platform::drainMicrotasks();
    page.reset();
  }
}

}  // namespace
}  // namespace orvane::planning
