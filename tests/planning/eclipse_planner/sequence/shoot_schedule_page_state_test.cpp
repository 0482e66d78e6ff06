/*
 * Drives the schedule page's state through the application-wide exposure settings and two hook
 * ports, and checks what comes out at each stage. A request's planned times and the settings
 * become exposure rows, the rows become shots, and the shots go to a camera run made by a hook or,
 * with no run, to the idle camera as a standalone write. The ticker and the cadence checks work
 * from the same schedule. Building a page writes its request's interval into the shared settings,
 * so a test that wants another interval sets it afterwards. Fake runs and sources stand next to
 * the tests that use them.
 */
#include "planning/eclipse_planner/sequence/shoot_schedule_page_state.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "common/settings/camera_preferences.h"
#include "common/settings/exposure_settings.h"
#include "planning/eclipse_planner/reminders/eclipse_reminders.h"
#include "platform/core/listener_handle.h"

namespace orvane::planning {
namespace {

using common::ExposureSetting;
using common::ExposureSubject;

// Thirty frames a minute apart on a June morning (the reference place is
// 0° N 0° E until the home screen exists).
ShootScheduleRequest morningRequest() {
  ShootScheduleRequest request{.title = "Morning", .interval = base::Duration::seconds(60)};
  // At 0° E this is the middle of the morning, so the Sun stays above the horizon for the whole
  // half hour. The count of framing tests below relies on that.
  const base::DateTime start = base::DateTime::utc(2027, 6, 21, 10, 0);
  for (int i = 0; i < 30; ++i) request.plannedTimes.push_back(start.add(base::Duration::minutes(i)));
  return request;
}

// Covers the exposure settings and both hook ports. The lens focal length, the active capture
// source and the reminder flag are not reset here, so a test that touches one of them puts it back
// itself.
class ShootSchedulePageStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    common::exposureSettings().resetForTesting();
    common::exposureSettings().genericInterval.setValue(60);
  }
  void TearDown() override {
    // The hooks of several tests capture locals of the test body by reference, and those locals no
    // longer exist at this point.
    cameraRemoteHooksPort.clear();
    eclipsePlannerHooksPort.clear();
    common::exposureSettings().resetForTesting();
  }
};

TEST_F(ShootSchedulePageStateTest, RowsFollowTheFramesAndTheSettings) {
  ShootSchedulePageState page(morningRequest());
  // A reference to what the page returns now. After each change of a setting the rows are asked
  // for again instead of being read through it.
  const std::vector<EclipseExposureRow>& rows = page.planRowsForSchedule();
  ASSERT_EQ(rows.size(), 30u);
  EXPECT_EQ(rows.front().time, page.request().plannedTimes.front());
  EXPECT_EQ(rows.front().subLabel, "background");
  const EclipseExposureRow first = rows.front();

  // Half the interval: the frames are re-stepped from the first one.
  common::exposureSettings().genericInterval.setValue(30);
  // The first and last planned times stay the same: 29 minutes at 30 s are 58 gaps, hence 59
  // times, with the last still at 10:29.
  EXPECT_EQ(page.scheduleSampleTimes().size(), 59u);
  EXPECT_EQ(page.planRowsForSchedule().size(), 59u);

  // Brackets on: the rows with two lights get one.
  common::setSelectedSubjects({ExposureSubject::background, ExposureSubject::sun});
  common::setBracketsOn(true);
  // One bracketed row is enough, so the loop gathers the answer over the rows instead of expecting
  // a bracket in each.
  bool bracketed = false;
  for (const EclipseExposureRow& row : page.planRowsForSchedule()) bracketed = bracketed || row.bracket.has_value();
  EXPECT_TRUE(bracketed);
}

TEST_F(ShootSchedulePageStateTest, TheSkyIsWorkedOutAgainOnlyWhenAnInputChanged) {
  // Counts the page's questions to the viewfinder hook. It stands in for the number of times the
  // sky was worked out, which cannot be seen from outside.
  int framingTests = 0;
  // Captured by reference, so the hook's answer can be turned round later without touching any
  // setting.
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
  EXPECT_EQ(page.planRowsForSchedule().front().subLabel, "background+sun");
  EXPECT_EQ(framingTests, 30);  // the Sun is up for every frame
  EXPECT_EQ(page.planRowsForSchedule().size(), 30u);
  // The two calls above changed no input, so the rows were reused and the hook was not asked
  // again.
  EXPECT_EQ(framingTests, 30);
  // Skyglow brightens the sky: 14 + 1.5 EV on the bright side.
  EXPECT_NEAR(*page.planRowsForSchedule().front().darkEv, 15.0 + 2.0 / 3, 1e-9);

  // The framing itself is no input of the key: a new aperture asks again.
  framed = false;
  // Changing framed alone would leave the old rows in use. The aperture is an input, so it forces
  // a new pass over the 30 frames and takes the count from 30 to 60.
  common::setExposureApertureSnapped(5.6);
  EXPECT_EQ(page.planRowsForSchedule().front().subLabel, "background");
  EXPECT_EQ(framingTests, 60);
}

TEST_F(ShootSchedulePageStateTest, NoRowsWithoutSubjectsOrLimits) {
  ShootSchedulePageState page(morningRequest());
  common::exposureSettings().selectedSubjects.setValue({});
  EXPECT_TRUE(page.planRowsForSchedule().empty());
  common::exposureSettings().selectedSubjects.setValue({ExposureSubject::background});
  // Shows that the rows come back with a subject, so the empty result further down is due to the
  // shutter limit and not to the earlier empty selection.
  EXPECT_FALSE(page.planRowsForSchedule().empty());
  common::exposureSettings().shortestShutter.setValue(0);
  EXPECT_TRUE(page.planRowsForSchedule().empty());
  // A direct solve fails in the same state: with a shortest shutter of 0 there are no valid limits
  // to solve within.
  EXPECT_FALSE(page.solveWithCurrentLimits(10));
}

TEST_F(ShootSchedulePageStateTest, ScheduleLimitsLeaveTheIntervalsOverheadAndFollowTheSky) {
  auto& s = common::exposureSettings();
  // Kept for the end of the test, because the fixture does not restore the lens.
  const double focal = common::lensFocalLengthMm().value();
  const struct {
    const char* name;
    double interval;
    bool tracker;
    common::ExposureSubjectSet subjects;
    double focalMm;
    double scheduleLongest;  // 30 s for the user alone
  } cases[] = {
      {"5 s less the default 600 ms and 150 ms", 5, false, {ExposureSubject::background}, 50, 4.25},
      {"Milky Way at 20 mm", 60, false, {ExposureSubject::milkyWay}, 20, 25},
      {"Milky Way at 14 mm", 60, false, {ExposureSubject::milkyWay}, 14, 30},
      {"a tracker's own longest, no sky limit", 200, true, {ExposureSubject::milkyWay}, 20, 120},
  };
  for (const auto& c : cases) {
    // Built before the case's settings are written. In the other order the page would put 60 s
    // back over the case's 5 s or 200 s.
    ShootSchedulePageState page(morningRequest());  // takes its request's interval
    s.genericInterval.setValue(c.interval);
    s.trackerInUse.setValue(c.tracker);
    s.trackerLongest.setValue(120);
    s.selectedSubjects.setValue(c.subjects);
    common::lensFocalLengthMm().setValue(c.focalMm);
    const std::optional<ExposureLimits> schedule = page.currentExposureLimits();
    ASSERT_TRUE(schedule) << c.name;
    // In the first case 5 - 0.6 - 0.15 leaves 4.25 s. The Milky Way values fit 500 divided by the
    // focal length: 500 / 20 is 25 s, while 500 / 14 is about 35.7 s and the user's 30 s is
    // shorter. With the tracker, 200 s less the overhead is well above 120 s, so the tracker's own
    // limit decides.
    EXPECT_DOUBLE_EQ(schedule->maxShutterSeconds, c.scheduleLongest) << c.name;
    // The longest shutter is filled in from the result itself, as it was checked just above; this
    // line compares the other six limits.
    EXPECT_EQ(*schedule, (ExposureLimits{2.8, 22, 100, 6400, 25600, 0.000125, schedule->maxShutterSeconds})) << c.name;
    // With false the interval and the sky are left out. The 5 s case therefore gives 30 s here,
    // against 4.25 s for the schedule.
    EXPECT_DOUBLE_EQ(page.currentExposureLimits(false)->maxShutterSeconds, c.tracker ? 120 : 30) << c.name;
  }
  common::lensFocalLengthMm().setValue(focal);
  // A ceiling above the highest ISO contradicts itself.
  s.maxUsableIso.setValue(51200);
  // The cases above show 25600 as the highest ISO, so a usable maximum of 51200 cannot hold.
  // Passing false shows that the user's own limits are enough for the refusal.
  EXPECT_FALSE(ShootSchedulePageState(morningRequest()).currentExposureLimits(false));
}

TEST_F(ShootSchedulePageStateTest, CorrectionAppliesOnlyWhileTheControllerIsOn) {
  ShootSchedulePageState page(morningRequest());
  ExposureSetting capture;
  capture.iso = 100;
  capture.fNumber = 8;
  capture.shutterSeconds = 1.0 / 125;
  // The correction is stored while the controller is off and has no effect until it is switched on
  // two lines down.
  page.rampController().setCorrectionEv(1);
  EXPECT_EQ(page.correctShotExposure(capture)->shutterSeconds, capture.shutterSeconds);
  page.rampController().setOn(true);
  const double corrected = common::exposureValue100(*page.correctShotExposure(capture));
  // A positive correction lets in more light, so the exposure value falls. ISO 100, f/8 and 1/125
  // s are about EV 12.97, and the result should be near 11.97; the tolerance of 0.2 is less than a
  // third of a stop.
  EXPECT_NEAR(corrected, common::exposureValue100(capture) - 1, 0.2);
  EXPECT_FALSE(page.rampController().atExposureLimit());
  // No limits, no legal exposure: a strict correction shows the limit, a probe does not.
  common::exposureSettings().shortestShutter.setValue(0);
  // The probe has to come before the strict call. Once the strict call has raised the limit flag,
  // it could no longer be seen that the probe leaves it alone.
  EXPECT_FALSE(page.correctShotExposure(capture, false));
  EXPECT_FALSE(page.rampController().atExposureLimit());
  EXPECT_FALSE(page.correctShotExposure(capture));
  EXPECT_TRUE(page.rampController().atExposureLimit());
  common::exposureSettings().shortestShutter.setValue(0.000125);
  // A correction that succeeds also clears the flag left by the failed one.
  EXPECT_TRUE(page.correctShotExposure(capture));
  EXPECT_FALSE(page.rampController().atExposureLimit());
  capture.fixed = true;
  // A fixed exposure passes through unchanged although the controller is on and still holds a
  // correction of 1 EV.
  EXPECT_EQ(page.correctShotExposure(capture)->shutterSeconds, capture.shutterSeconds);
}

TEST_F(ShootSchedulePageStateTest, AutoShootIsNotAvailableWithoutACameraRemote) {
  ShootSchedulePageState page(morningRequest());
  EXPECT_FALSE(page.autoShootAvailable());
  page.toggleAutoShoot();
  // Arming records the user's wish and does not depend on a camera, so armed is true while there
  // is no runner. Code that needs a run must look at runner().
  EXPECT_TRUE(page.runController().armed);
  EXPECT_EQ(page.runController().runner(), nullptr);
  page.toggleAutoShoot();
  EXPECT_FALSE(page.runController().armed);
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
  // Keeps both callbacks so that the test can play the camera: it calls planShot when a shot is
  // due and afterCapture when the frame is taken.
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
  eclipsePlannerHooksPort.fill({.staffToolsEnabled = [] { return true; }});
  PlanningRun* created = nullptr;
  cameraRemoteHooksPort.fill({
      .currentCameraLink = [] { return EclipseCameraLink{.identity = "body-1", .connected = true}; },
      .listenToCameraLink = {},
      .createScheduleRun =
          [&created](const EclipseCameraLink&, std::function<base::DateTime()>, std::vector<ExposureSetting> shots) {
            EXPECT_EQ(shots.size(), 30u);
            auto run = std::make_unique<PlanningRun>();
            // Noted before the move below hands the run to the caller, which owns it from then on.
            created = run.get();
            return std::unique_ptr<ScheduleRun>(std::move(run));
          },
  });
  ShootSchedulePageState page(morningRequest());
  ASSERT_TRUE(page.autoShootAvailable());
  page.toggleAutoShoot();
  // Armed, it shoots once the alerts run.
  EXPECT_EQ(created, nullptr);
  page.setRemindersOn(true);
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
  // The same shot is passed as before. The different answer shows that the controller's state is
  // read when a shot is asked for, not when the run starts.
  const CapturePlan metered = created->planShot({shots.front()});
  ASSERT_EQ(metered.members.size(), 1u);
  EXPECT_TRUE(metered.members.front().reference);
  created->afterCapture(metered.members.front());
  // Alerts off: the run is stopped.
  page.setRemindersOn(false);
  EXPECT_EQ(page.runController().runner(), nullptr);
}

}  // namespace
}  // namespace orvane::planning

namespace orvane::planning {
namespace {

// The planned exposure (ISO 200, f/5.6, 1/500 s) differs from the reference the tests pass in, so
// a result shows which of the two it was built from.
EclipseExposureRow bracketRow(int frames, double step, std::optional<ExposureTriple> reference) {
  EclipseExposureRow row;
  row.time = base::DateTime::utc(2027, 8, 2, 10, 0);
  row.exposure = ExposureTriple{200, 5.6, 1.0 / 500, 0};
  // The span is one step less than the number of frames: 5 frames at 1 EV cover 4 EV.
  row.bracket = EclipseBracketSpec{frames, step, (frames - 1) * step, true};
  row.bracketBaseExposure = reference;
  row.subLabel = "sun";
  return row;
}

TEST(StaticBracketShotsTest, BracketsExpandAroundTheReferenceOnTheStandardSpeeds) {
  const ExposureTriple reference{100, 8, 1.0 / 250, 0};
  const auto shots = staticBracketShots({bracketRow(5, 1, reference)}, true);
  ASSERT_EQ(shots.size(), 5u);
  // From darkest to brightest, two steps to each side of 1/250 s. Doubling twice gives exactly
  // 1/62.5 s, which becomes the standard speed 1/60 s.
  const std::vector<double> expected = {1.0 / 1000, 1.0 / 500, 1.0 / 250, 1.0 / 125, 1.0 / 60};
  for (std::size_t i = 0; i < shots.size(); ++i) {
    EXPECT_DOUBLE_EQ(shots[i].shutterSeconds, expected[i]) << i;
    EXPECT_EQ(shots[i].iso, 100);
    EXPECT_EQ(shots[i].fNumber, 8);
    EXPECT_EQ(shots[i].bracketStep, 1.0);
    EXPECT_EQ(shots[i].label, "sun");
  }
  // One frame, no step, no reference or brackets off: the planned shot alone.
  for (const auto& rows : {std::vector{bracketRow(1, 1, reference)}, std::vector{bracketRow(5, 0, reference)},
                           std::vector{bracketRow(5, 1, std::nullopt)}}) {
    const auto single = staticBracketShots(rows, true);
    ASSERT_EQ(single.size(), 1u);
    // The fallback uses the row's own exposure: 1/500 s is the planned shutter, not the
    // reference's 1/250 s, and no step is attached.
    EXPECT_DOUBLE_EQ(single.front().shutterSeconds, 1.0 / 500);
    EXPECT_FALSE(single.front().bracketStep.has_value());
  }
  EXPECT_EQ(staticBracketShots({bracketRow(5, 1, reference)}, false).size(), 1u);
}

TEST_F(ShootSchedulePageStateTest, TheTickerMarksTheActiveRowAndBeepsOncePerSecond) {
  ShootSchedulePageState page(morningRequest());
  const base::DateTime first = page.request().plannedTimes.front();
  // Reminders off: nothing is marked and the ticker is not wanted.
  EXPECT_FALSE(page.tickerWanted());
  EXPECT_EQ(page.markedRow(), -1);
  EXPECT_FALSE(page.onTick(first).beep.has_value());

  page.setRemindersOn(true);
  EXPECT_TRUE(page.tickerWanted());
  EXPECT_TRUE(eclipseRemindersActive().value());
  // Before the first row: nothing active, nothing to scroll to.
  ScheduleTickEffects early = page.onTick(first.add(base::Duration::seconds(-30)));
  EXPECT_FALSE(early.scrollToRow.has_value());
  // At the row's exact instant it is active and scrolled to, once.
  EXPECT_EQ(page.onTick(first).scrollToRow, 0);
  // Row 0 is still active 10 ms later. Scrolling follows a change of the active row, so it is not
  // repeated and the user can move the list in between.
  EXPECT_FALSE(page.onTick(first.add(base::Duration::milliseconds(10))).scrollToRow.has_value());
  EXPECT_EQ(page.markedRow(), 0);

  const base::DateTime second = page.request().plannedTimes[1];
  // 5.2 s before the next row counts as second 5. The tick at 5.0 s falls in the same second,
  // which is why it stays silent.
  const ScheduleTickEffects five = page.onTick(second.add(base::Duration::milliseconds(-5200)));
  ASSERT_TRUE(five.beep.has_value());
  EXPECT_EQ(five.beep->second, 5);
  EXPECT_FALSE(five.finalBeep);
  // A second tick within the same second does not beep again.
  EXPECT_FALSE(page.onTick(second.add(base::Duration::milliseconds(-5000))).beep.has_value());
  // The ticks for seconds 4 to 1 are left out on purpose of the sequence: the final beep depends
  // on the time left, not on the earlier beeps having sounded.
  const ScheduleTickEffects last = page.onTick(second.add(base::Duration::milliseconds(-400)));
  ASSERT_TRUE(last.beep.has_value());
  EXPECT_TRUE(last.finalBeep);

  // Switching on again scrolls to the active row at once.
  page.setRemindersOn(false);
  // The flag is shared by the whole application and has to follow the switch in both directions.
  EXPECT_FALSE(eclipseRemindersActive().value());
  page.setRemindersOn(true);
  EXPECT_EQ(page.onTick(second).scrollToRow, 1);
  page.setRemindersOn(false);
}

TEST_F(ShootSchedulePageStateTest, WithAutoShootOnOnlyTheFinalSecondSounds) {
  // A camera is linked but there is no hook to create a run. The quieter countdown therefore comes
  // from Auto Shoot being armed, not from a run in progress.
  cameraRemoteHooksPort.fill({
      .currentCameraLink = [] { return EclipseCameraLink{.identity = "body-1", .connected = true}; },
      .listenToCameraLink = {},
      .createScheduleRun = {},
  });
  ShootSchedulePageState page(morningRequest());
  page.toggleAutoShoot();
  ASSERT_TRUE(page.runController().armed);
  page.setRemindersOn(true);
  const base::DateTime second = page.request().plannedTimes[1];
  const ScheduleTickEffects five = page.onTick(second.add(base::Duration::milliseconds(-5000)));
  // The same moment does beep in the previous test, where Auto Shoot is off.
  EXPECT_FALSE(five.beep.has_value());
  const ScheduleTickEffects last = page.onTick(second.add(base::Duration::milliseconds(-800)));
  EXPECT_TRUE(last.beep.has_value());
  page.setRemindersOn(false);
}

TEST_F(ShootSchedulePageStateTest, ThePageStartsAtTheWindowsIntervalAndTakesThePickersChoices) {
  // Neither the fallback nor a request's interval is 7, so the values read below must have been
  // written by the pages.
  common::exposureSettings().genericInterval.setValue(7);
  ShootScheduleRequest request = morningRequest();
  request.interval = base::Duration::seconds(0);
  ShootSchedulePageState zero(request);
  // An interval of 0 s cannot step a schedule. The page writes 5 s instead and does not fall back
  // to the 7 s already set.
  EXPECT_EQ(common::exposureSettings().genericInterval.value(), 5.0);
  ShootSchedulePageState page(morningRequest());
  EXPECT_EQ(common::exposureSettings().genericInterval.value(), 60.0);
  page.onIntervalPicked(10);
  EXPECT_EQ(common::exposureSettings().genericInterval.value(), 10.0);
  page.onBracketShotsPicked(3);
  EXPECT_TRUE(common::exposureSettings().bracketsOn.value());
  EXPECT_EQ(common::exposureSettings().bracketShots.value(), 3);
  page.onBracketShotsPicked(0);
  EXPECT_FALSE(common::exposureSettings().bracketsOn.value());
  // Picking 0 switches the brackets off but keeps the last count, so 3 is still there when they
  // are switched on again.
  EXPECT_EQ(common::exposureSettings().bracketShots.value(), 3);
}

TEST_F(ShootSchedulePageStateTest, PlannedExposureAndCadence) {
  ShootSchedulePageState page(morningRequest());
  const auto& rows = page.planRowsForSchedule();
  ASSERT_FALSE(rows.empty());
  // Before the schedule the first row applies; between rows the earlier one.
  const auto before = page.plannedExposureAt(rows.front().time.add(base::Duration::minutes(-5)), false);
  ASSERT_TRUE(before.has_value());
  // Five minutes early there is no earlier row to take, so the first one is used instead of
  // returning nothing.
  EXPECT_EQ(before->time, rows.front().time);
  const auto between = page.plannedExposureAt(rows[3].time.add(base::Duration::seconds(30)), false);
  ASSERT_TRUE(between.has_value());
  // Halfway between rows 3 and 4 the exposure is neither interpolated nor taken from the nearer
  // row; row 3 holds until row 4 is due.
  EXPECT_EQ(between->time, rows[3].time);
  EXPECT_DOUBLE_EQ(between->shutterSeconds, rows[3].exposure.shutterSeconds);

  // Without staff rights the planned shots are the rows, brackets expanded.
  EXPECT_EQ(page.plannedShots().size(), rows.size());
  // A minute apart, the shots fit; a 1 s interval with 600 ms overhead on
  // each shot does not when a shutter is long.
  EXPECT_FALSE(page.cadenceOverrun().has_value());
  // The busy time is worked out even when there is no overrun to report.
  EXPECT_GT(page.cadencePlan().longestBusyMs, 0);
}

}  // namespace
}  // namespace orvane::planning

#include "support/log_capture.h"
#include "support/task_runner.h"

namespace orvane::planning {
namespace {

// A camera whose exposure the test sets; a write may be read back changed.
class ExposureSource final : public camera::UnlinkedCaptureSource {
 public:
  std::string linkLabel() const override { return "USB"; }
  std::string sourceId() const override { return "exposure-source"; }
  std::string displayName() const override { return "Exposure source"; }
  bool connected() const override { return true; }
  bool canChangeSettings() const override { return true; }
  std::optional<common::ExposureSetting> currentExposure() const override { return exposure; }
  // The write is counted before it can fail, so a failed attempt shows up in writes too. A failure
  // leaves the stored exposure as it was.
  QCoro::Task<> applyExposure(common::ExposureSetting target, std::optional<common::ExposureSetting>) override {
    ++writes;
    if (failWrite) throw camera::CaptureSourceError(camera::CaptureSourceErrorKind::failed, "busy dial");
    exposure = target;
    // Changes only the shutter that is read back, which is enough for it to differ from the
    // target. A factor of 1 is a faithful camera.
    if (readBackShutterFactor != 1) exposure->shutterSeconds *= readBackShutterFactor;
    co_return;
  }
  std::optional<common::ExposureSetting> exposure;
  int writes = 0;
  bool failWrite = false;
  double readBackShutterFactor = 1;
};

TEST_F(ShootSchedulePageStateTest, TheStandaloneWriteKeepsAnIdleCameraAtThePlannedExposure) {
  auto source = std::make_shared<ExposureSource>();
  camera::activeCaptureSource().setValue(source);
  ShootSchedulePageState page(morningRequest());
  // One fixed time for each call below, so that the plan gives the same target until the
  // correction is changed.
  const base::DateTime at = page.request().plannedTimes[2];
  // Auto exposure off: nothing is written.
  testing::runTask(page.applyStandaloneExposure(at));
  EXPECT_EQ(source->writes, 0);

  page.rampController().setOn(true);
  testing::runTask(page.applyStandaloneExposure(at));
  EXPECT_EQ(source->writes, 1);
  ASSERT_TRUE(page.standaloneExposure().has_value());
  // The same target on an unchanged camera is written once.
  testing::runTask(page.applyStandaloneExposure(at));
  EXPECT_EQ(source->writes, 1);
  EXPECT_FALSE(page.standaloneWriteBusy());

  // A read-back that differs is logged and forgotten, so the next call writes again.
  testing::LogCapture log;
  source->exposure.reset();
  source->readBackShutterFactor = 2;
  // The correction moves the target as well, so this write is due on two counts: a new target and
  // a camera that no longer reports an exposure.
  page.rampController().setCorrectionEv(1);
  testing::runTask(page.applyStandaloneExposure(at));
  EXPECT_EQ(source->writes, 2);
  EXPECT_FALSE(page.standaloneExposure().has_value());
  EXPECT_TRUE(log.contains("schedule shoot: standalone exposure was not confirmed by readback"));
  source->readBackShutterFactor = 1;
  source->failWrite = true;
  testing::runTask(page.applyStandaloneExposure(at));
  // The third attempt was made and failed. The page turns the error into a log line instead of
  // passing it on, and the busy mark is lifted so that later writes are not blocked.
  EXPECT_EQ(source->writes, 3);
  EXPECT_TRUE(log.contains("schedule shoot: standalone exposure failed — busy dial"));
  EXPECT_FALSE(page.standaloneWriteBusy());
  camera::activeCaptureSource().setValue(nullptr);
}

TEST_F(ShootSchedulePageStateTest, ASourceWithoutExposureControlIsNeverWritten) {
  auto source = std::make_shared<camera::SharpCapCaptureSource>();
  camera::activeCaptureSource().setValue(source);
  ShootSchedulePageState page(morningRequest());
  page.rampController().setOn(true);
  testing::runTask(page.applyStandaloneExposure(page.request().plannedTimes[0]));
  EXPECT_FALSE(page.standaloneExposure().has_value());
  // Asked directly, this source throws. The page's own call above ended without an exception and
  // left no standalone exposure behind.
  EXPECT_THROW(testing::runTask(source->applyExposure({}, std::nullopt)), camera::CaptureSourceError);
  camera::activeCaptureSource().setValue(nullptr);
}

}  // namespace
}  // namespace orvane::planning

namespace orvane::planning {
namespace {

// A source that delivers to this computer and may hand frames back.
class DeliveringSource final : public camera::UnlinkedCaptureSource {
 public:
  std::string linkLabel() const override { return "USB"; }
  std::string sourceId() const override { return "delivering"; }
  std::string displayName() const override { return "Delivering"; }
  bool connected() const override { return true; }
  bool deliversToComputer() const override { return delivers; }
  bool canReturnCapturedFrame() const override { return returnsFrames; }
  bool delivers = true;
  bool returnsFrames = true;
};

TEST_F(ShootSchedulePageStateTest, PhotoFeedbackMustFitTheCadence) {
  // Passed to the page by pointer and never made the active source, so nothing has to be put back
  // at the end.
  DeliveringSource source;
  ShootSchedulePageState page(morningRequest());
  // Without staff rights, a source or a transfer to this computer, nothing to fit.
  EXPECT_TRUE(page.feedbackFitsCadence(&source));
  eclipsePlannerHooksPort.fill({.staffToolsEnabled = [] { return true; }});
  EXPECT_TRUE(page.feedbackFitsCadence(nullptr));
  source.delivers = false;
  EXPECT_TRUE(page.feedbackFitsCadence(&source));
  source.delivers = true;
  // Auto exposure off, or a body that keeps its frames: no feedback.
  EXPECT_FALSE(page.feedbackFitsCadence(&source));
  page.rampController().setOn(true);
  source.returnsFrames = false;
  EXPECT_FALSE(page.feedbackFitsCadence(&source));
  source.returnsFrames = true;
  // A minute between shots leaves room for the 15 s unmeasured feedback.
  EXPECT_TRUE(page.feedbackFitsCadence(&source));
  common::setGenericInterval(10);
  // 10 s between shots is already less than the 15 s allowed for feedback, whatever the shutter
  // and overhead take.
  EXPECT_FALSE(page.feedbackFitsCadence(&source));
}

}  // namespace
}  // namespace orvane::planning
