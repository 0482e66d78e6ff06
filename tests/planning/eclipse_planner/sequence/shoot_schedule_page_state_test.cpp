#include "planning/eclipse_planner/sequence/shoot_schedule_page_state.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "common/settings/exposure_settings.h"
#include "platform/core/listener_handle.h"

namespace orvane::planning {
namespace {

using common::ExposureSetting;
using common::ExposureSubject;

// Thirty frames a minute apart on a June morning (the reference place is
// 0° N 0° E until the home screen exists).
ShootScheduleRequest morningRequest() {
  ShootScheduleRequest request{.title = "Morning", .interval = base::Duration::seconds(60)};
  const base::DateTime start = base::DateTime::utc(2027, 6, 21, 10, 0);
  for (int i = 0; i < 30; ++i) request.plannedTimes.push_back(start.add(base::Duration::minutes(i)));
  return request;
}

class ShootSchedulePageStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    common::exposureSettings().resetForTesting();
    common::exposureSettings().genericInterval.setValue(60);
  }
  void TearDown() override {
    cameraRemoteHooksPort.clear();
    eclipsePlannerHooksPort.clear();
    common::exposureSettings().resetForTesting();
  }
};

TEST_F(ShootSchedulePageStateTest, RowsFollowTheFramesAndTheSettings) {
  ShootSchedulePageState page(morningRequest());
  const std::vector<EclipseExposureRow>& rows = page.planRowsForSchedule();
  ASSERT_EQ(rows.size(), 30u);
  EXPECT_EQ(rows.front().time, page.request().plannedTimes.front());
  EXPECT_EQ(rows.front().note, "background");
  const EclipseExposureRow first = rows.front();

  // Half the interval: the frames are re-stepped from the first one.
  common::exposureSettings().genericInterval.setValue(30);
  EXPECT_EQ(page.scheduleSampleTimes().size(), 59u);
  EXPECT_EQ(page.planRowsForSchedule().size(), 59u);

  // Brackets on: the rows with two lights get one.
  common::setSelectedSubjects({ExposureSubject::background, ExposureSubject::sun});
  common::setBracketsOn(true);
  bool bracketed = false;
  for (const EclipseExposureRow& row : page.planRowsForSchedule()) bracketed = bracketed || row.bracket.has_value();
  EXPECT_TRUE(bracketed);
}

TEST_F(ShootSchedulePageStateTest, TheSkyIsWorkedOutAgainOnlyWhenAnInputChanged) {
  int framingTests = 0;
  bool framed = true;
  eclipsePlannerHooksPort.fill({
      .inViewfinderFrame = [&](double, double) {
        ++framingTests;
        return framed;
      },
      .skyglowExposureFactor = [] { return 0.5; },
  });
  common::setSelectedSubjects({ExposureSubject::background, ExposureSubject::sun});
  ShootSchedulePageState page(morningRequest());
  EXPECT_EQ(page.planRowsForSchedule().front().note, "background+sun");
  EXPECT_EQ(framingTests, 30);  // the Sun is up for every frame
  EXPECT_EQ(page.planRowsForSchedule().size(), 30u);
  EXPECT_EQ(framingTests, 30);
  // Skyglow brightens the sky: 14 + 1.5 EV on the bright side.
  EXPECT_NEAR(*page.planRowsForSchedule().front().darkEv, 15.0 + 2.0 / 3, 1e-9);

  // The framing itself is no input of the key: a new aperture asks again.
  framed = false;
  common::setExposureApertureSnapped(5.6);
  EXPECT_EQ(page.planRowsForSchedule().front().note, "background");
  EXPECT_EQ(framingTests, 60);
}

TEST_F(ShootSchedulePageStateTest, NoRowsWithoutSubjectsOrLimits) {
  ShootSchedulePageState page(morningRequest());
  common::exposureSettings().selectedSubjects.setValue({});
  EXPECT_TRUE(page.planRowsForSchedule().empty());
  common::exposureSettings().selectedSubjects.setValue({ExposureSubject::background});
  EXPECT_FALSE(page.planRowsForSchedule().empty());
  common::exposureSettings().shortestShutter.setValue(0);
  EXPECT_TRUE(page.planRowsForSchedule().empty());
  EXPECT_FALSE(page.solveCameraExposure(10));
}

TEST_F(ShootSchedulePageStateTest, CorrectionAppliesOnlyWhileTheControllerIsOn) {
  ShootSchedulePageState page(morningRequest());
  ExposureSetting capture;
  capture.iso = 100;
  capture.fNumber = 8;
  capture.shutterSeconds = 1.0 / 125;
  page.rampController().setCorrectionEv(1);
  EXPECT_EQ(page.correctShotExposure(capture)->shutterSeconds, capture.shutterSeconds);
  page.rampController().setOn(true);
  const double corrected = common::exposureValue100(*page.correctShotExposure(capture));
  EXPECT_NEAR(corrected, common::exposureValue100(capture) - 1, 0.2);
  EXPECT_FALSE(page.rampController().atExposureLimit());
  // No limits, no legal exposure: a strict correction shows the limit, a probe does not.
  common::exposureSettings().shortestShutter.setValue(0);
  EXPECT_FALSE(page.correctShotExposure(capture, false));
  EXPECT_FALSE(page.rampController().atExposureLimit());
  EXPECT_FALSE(page.correctShotExposure(capture));
  EXPECT_TRUE(page.rampController().atExposureLimit());
  common::exposureSettings().shortestShutter.setValue(0.000125);
  EXPECT_TRUE(page.correctShotExposure(capture));
  EXPECT_FALSE(page.rampController().atExposureLimit());
  capture.fixed = true;
  EXPECT_EQ(page.correctShotExposure(capture)->shutterSeconds, capture.shutterSeconds);
}

TEST_F(ShootSchedulePageStateTest, AutoShootIsNotAvailableWithoutACameraRemote) {
  ShootSchedulePageState page(morningRequest());
  EXPECT_FALSE(page.autoShootAvailable());
  page.toggleAutoShoot();
  EXPECT_TRUE(page.runController().running);
  EXPECT_EQ(page.runController().currentRun(), nullptr);
  page.toggleAutoShoot();
  EXPECT_FALSE(page.runController().running);
}

// A camera run that plans per shot, as a camera remote would give it.
class PlanningRun : public ScheduleRun, public ShotPlanningRun {
 public:
  void start() override { started = true; }
  void stop(std::function<void()> done) override { done(); }
  int progress() const override { return 0; }
  platform::ListenerHandle addListener(std::function<void()> listener) override {
    return listeners.add(std::move(listener));
  }
  void setShotPlanning(PlanShot plan, AfterCapture after) override {
    planShot = std::move(plan);
    afterCapture = std::move(after);
  }
  bool started = false;
  PlanShot planShot;
  AfterCapture afterCapture;
  platform::ListenerList<> listeners;
};

TEST_F(ShootSchedulePageStateTest, AStartedRunAsksThePageForEachShot) {
  PlanningRun* created = nullptr;
  cameraRemoteHooksPort.fill({
      .currentCameraLink = [] { return EclipseCameraLink{.identity = "body-1", .connected = true}; },
      .listenToCameraLink = {},
      .createScheduleRun =
          [&created](const EclipseCameraLink&, std::function<base::DateTime()>, std::vector<ExposureSetting> shots) {
            EXPECT_EQ(shots.size(), 30u);
            auto run = std::make_unique<PlanningRun>();
            created = run.get();
            return std::unique_ptr<ScheduleRun>(std::move(run));
          },
  });
  ShootSchedulePageState page(morningRequest());
  ASSERT_TRUE(page.autoShootAvailable());
  page.toggleAutoShoot();
  ASSERT_NE(created, nullptr);
  EXPECT_TRUE(created->started);
  EXPECT_EQ(page.shotPlanner().runCounter(), 1);
  ASSERT_TRUE(created->planShot);

  const std::vector<ExposureSetting> shots = page.shotsAsExposureSettings();
  // With the auto exposure off the due shot goes out as planned.
  const CapturePlan asPlanned = created->planShot({shots.front()});
  ASSERT_EQ(asPlanned.members.size(), 1u);
  EXPECT_FALSE(asPlanned.members.front().reference);
  // With it on the shot becomes the metered reference frame.
  page.rampController().setOn(true);
  const CapturePlan metered = created->planShot({shots.front()});
  ASSERT_EQ(metered.members.size(), 1u);
  EXPECT_TRUE(metered.members.front().reference);
  created->afterCapture(metered.members.front());
}

}  // namespace
}  // namespace orvane::planning
