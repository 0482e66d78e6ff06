// A change of any exposure input reaches the schedule page's state: the
// ramp's priorities and frame share, the camera exposure read before, the
// running shoot and the idle camera's standalone exposure.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "camera/astro_capture/astro_capture_source.h"
#include "common/settings/camera_preferences.h"
#include "common/settings/exposure_settings.h"
#include "planning/eclipse_planner/sequence/shoot_schedule_page_state.h"

namespace orvane::planning {
namespace {

using common::ExposureSetting;
using P = common::TimelapseExposurePriority;

// Thirty times from 10:00 to 10:29 UTC, with an interval that agrees with their spacing. The shot
// counts further down rest on both numbers.
ShootScheduleRequest morningRequest() {
  ShootScheduleRequest request{.title = "Morning", .interval = base::Duration::seconds(60)};
  const base::DateTime start = base::DateTime::utc(2027, 6, 21, 10, 0);
  for (int i = 0; i < 30; ++i) request.plannedTimes.push_back(start.add(base::Duration::minutes(i)));
  return request;
}

ExposureSetting readExposure() {
  ExposureSetting read;
  read.iso = 400;
  read.fNumber = 8;
  read.shutterSeconds = 1.0 / 125;
  return read;
}

// The settings, the hook port and the active capture source live outside the page and outlive a
// test. TearDown undoes what the body set, also when an ASSERT ends the body early.
class ShootScheduleExposureInputsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    common::exposureSettings().resetForTesting();
    common::resetCameraPreferencesForTesting();
    common::exposureSettings().genericInterval.setValue(60);
  }
  void TearDown() override {
    camera::activeCaptureSource().setValue(nullptr);
    // A hook may hold a reference to a local of the test body, as createScheduleRun does with
    // runs. That local is gone by now, so the hook must not stay callable.
    cameraRemoteHooksPort.clear();
    common::exposureSettings().resetForTesting();
    common::resetCameraPreferencesForTesting();
  }
};

TEST_F(ShootScheduleExposureInputsTest, EachOfTheTwentyInputsForgetsTheCameraExposureAndRebuilds) {
  auto& s = common::exposureSettings();
  // Each entry is a label for the failure message and one write. The writes add up, since nothing
  // is reset between entries: the lens change, for example, runs with a 30 s interval and brackets
  // already on. A new entry must be a real change at its place in the list.
  const std::vector<std::pair<std::string, std::function<void()>>> inputs = {
      {"exp.aperture", [&] { s.aperture.setValue(11); }},
      {"exp.iso", [&] { s.iso.setValue(800); }},
      {"exp.aperture_widest", [&] { s.widestAperture.setValue(4); }},
      {"exp.aperture_narrowest", [&] { s.narrowestAperture.setValue(16); }},
      {"exp.iso_floor", [&] { s.lowestIso.setValue(200); }},
      {"exp.iso_max_usable", [&] { s.maxUsableIso.setValue(3200); }},
      {"exp.iso_ceiling", [&] { s.highestIso.setValue(12800); }},
      {"exp.shutter_longest", [&] { s.longestShutter.setValue(15); }},
      {"exp.shutter_shortest", [&] { s.shortestShutter.setValue(1.0 / 4000); }},
      {"exp.ramping_priority", [&] { s.rampingPriority.setValue(3); }},
      {"exp.tracker", [&] { s.trackerInUse.setValue(true); }},
      {"exp.tracker_longest", [&] { s.trackerLongest.setValue(60); }},
      {"exp.brackets_on", [&] { s.bracketsOn.setValue(true); }},
      {"exp.bracket_shots", [&] { s.bracketShots.setValue(7); }},
      {"exp.generic_interval", [&] { s.genericInterval.setValue(30); }},
      {"exp.selected_subjects",
       [&] { s.selectedSubjects.setValue({common::ExposureSubject::background, common::ExposureSubject::sun}); }},
      {"exp.exposure_priorities", [&] { s.exposurePriorities.setValue({P::cityLights}); }},
      {"lens.focal", [] { common::lensFocalLengthMm().setValue(200); }},
      {"camera body", [] { common::selectedCameraNotifier().setValue(common::CameraSensor{"Body", "Maker", 23.5, 15.6, 24}); }},
      {"camera.coc_pixel_level", [] { common::cocPixelLevel().setValue(true); }},
  };
  ASSERT_EQ(inputs.size(), 20u);
  ShootSchedulePageState page(morningRequest());
  page.pageShown = true;
  int rebuilds = 0;
  auto listener = page.addListener([&] { ++rebuilds; });
  for (const auto& [name, change] : inputs) {
    // Filled again for each entry. The previous change has emptied it, and without this the check
    // below would pass from the second entry on.
    page.cameraExposure = readExposure();
    const int before = rebuilds;
    change();
    EXPECT_FALSE(page.cameraExposure.has_value()) << name;
    EXPECT_GT(rebuilds, before) << name;
  }
  // A closed page is not rebuilt.
  page.pageShown = false;
  const int before = rebuilds;
  // The loop left the ISO at 800, so 1600 is a real change and the unchanged count comes from
  // pageShown.
  s.iso.setValue(1600);
  EXPECT_EQ(rebuilds, before);
  // The callback refers to rebuilds, which is destroyed before page because locals go in reverse
  // order. Removing it here keeps the page from calling it after that.
  listener.remove();
}

TEST_F(ShootScheduleExposureInputsTest, TheRampTakesThePrioritiesAndTheLenssFrameShare) {
  auto& s = common::exposureSettings();
  ShootSchedulePageState page(morningRequest());
  ExposureRampController& ramp = page.rampController();
  EXPECT_EQ(ramp.priorities(), (common::ExposurePrioritySet{P::skyAndClouds}));
  // The 50 mm default lens from the start.
  EXPECT_NEAR(ramp.subjectFrameFraction(), 0.000826, 0.000001);

  // Foreground detail wins over the silhouette; a change starts the feedback over.
  const int generation = ramp.generation();
  // The ramp keeps a reduced set of its own: the setting holds two members, the ramp one. Against
  // the sky and clouds from before this is one change, so the generation rises by exactly one.
  s.exposurePriorities.setValue({P::foregroundDetail, P::silhouette});
  EXPECT_EQ(ramp.priorities(), (common::ExposurePrioritySet{P::foregroundDetail}));
  EXPECT_EQ(ramp.generation(), generation + 1);
  EXPECT_EQ(ramp.status(), ScheduleAutoExposureStatus::disabled);
  // The same members in another order are no change.
  s.exposurePriorities.setValue({P::moon, P::foregroundDetail});
  // Taken after the Moon was added, since that write is a change of its own; the baseline must
  // cover just the reordering.
  const int afterMoon = ramp.generation();
  s.exposurePriorities.setValue({P::foregroundDetail, P::moon});
  EXPECT_EQ(ramp.generation(), afterMoon);
  EXPECT_EQ(ramp.priorities(), (common::ExposurePrioritySet{P::moon, P::foregroundDetail}));
  // None is the sky and clouds; planned while the auto exposure is on.
  ramp.setEnabled(true);
  s.exposurePriorities.setValue({});
  EXPECT_EQ(ramp.priorities(), (common::ExposurePrioritySet{P::skyAndClouds}));
  EXPECT_EQ(ramp.status(), ScheduleAutoExposureStatus::planned);

  // From 50 to 600 mm, 12 times the focal length, the share grows about 136 times (0.112 /
  // 0.000826), close to the square of 12. Zero, negative and infinite focal lengths have no share.
  const std::vector<std::pair<double, double>> lenses = {
      {600, 0.112}, {50, 0.000826}, {0, 0}, {-35, 0}, {std::numeric_limits<double>::infinity(), 0}};
  for (const auto& [focal, share] : lenses) {
    common::lensFocalLengthMm().setValue(focal);
    // The tolerance is 1 % of the expected share, so for the last three lenses it is zero and the
    // result must be exactly 0.
    EXPECT_NEAR(ramp.subjectFrameFraction(), share, share * 0.01) << focal;
  }
}

// A camera run that stops at once and records the shots it was given.
class RecordingRun : public ScheduleRun {
 public:
  explicit RecordingRun(std::size_t shots) : shots(shots) {}
  void start() override { started = true; }
  // Calls done before it returns, so the replacement run can start within the same settings change
  // and be checked without running an event loop.
  void stop(std::function<void()> done) override {
    stopped = true;
    done();
  }
  int progress() const override { return 0; }
  platform::ListenerHandle addListener(std::function<void()> listener) override {
    return listeners.add(std::move(listener));
  }
  std::size_t shots;
  bool started = false;
  bool stopped = false;
  platform::ListenerList<> listeners;
};

TEST_F(ShootScheduleExposureInputsTest, ARunningShootStartsAgainWithTheNewShots) {
  std::vector<RecordingRun*> runs;
  cameraRemoteHooksPort.fill({
      .currentCameraLink = [] { return EclipseCameraLink{.identity = "body-1", .connected = true}; },
      .listenToCameraLink = {},
      .createScheduleRun =
          [&runs](const EclipseCameraLink&, std::function<base::DateTime()>, std::vector<ExposureSetting> shots) {
            // The return below empties run, so the raw pointer is noted first; the caller owns the
            // run from then on.
            auto run = std::make_unique<RecordingRun>(shots.size());
            runs.push_back(run.get());
            return std::unique_ptr<ScheduleRun>(std::move(run));
          },
  });
  ShootSchedulePageState page(morningRequest());
  page.toggleAutoShoot();
  // Arming alone creates no run. With the alerts on as well the first one is made here, from the
  // 30 planned frames.
  page.setRemindersOn(true);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0]->shots, 30u);

  // Half the interval: the run is stopped and the armed Auto Shoot runs the new frames.
  common::exposureSettings().genericInterval.setValue(30);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_TRUE(runs[0]->stopped);
  EXPECT_TRUE(runs[1]->started);
  // 29 minutes in steps of 30 s are 58 gaps, and the first frame makes 59.
  EXPECT_EQ(runs[1]->shots, 59u);
  EXPECT_EQ(page.runController().runner(), runs[1]);

  // Disarmed, a change stops the run and starts none.
  page.toggleAutoShoot();
  common::exposureSettings().iso.setValue(400);
  EXPECT_EQ(runs.size(), 2u);
  EXPECT_EQ(page.runController().runner(), nullptr);
  // The page also sets an application-wide reminder flag, which TearDown does not reset, so it is
  // switched off by hand.
  page.setRemindersOn(false);
}

// An idle camera that takes every exposure written to it.
class IdleCamera final : public camera::UnlinkedCaptureSource {
 public:
  std::string linkLabel() const override { return "USB"; }
  std::string sourceId() const override { return "idle-camera"; }
  std::string displayName() const override { return "Idle camera"; }
  bool connected() const override { return true; }
  bool canChangeSettings() const override { return true; }
  std::optional<ExposureSetting> currentExposure() const override { return exposure; }
  QCoro::Task<> applyExposure(ExposureSetting target, std::optional<ExposureSetting>) override {
    ++writes;
    exposure = target;
    co_return;
  }
  std::optional<ExposureSetting> exposure;
  int writes = 0;
};

// The page's write goes on in the event loop, so the loop has to be pumped for it to happen. Each
// round handles events for at most 20 ms and the whole wait ends after 5 s. The last done()
// decides the result, which covers a condition met in the final round.
bool waitFor(const std::function<bool()>& done) {
  QDeadlineTimer deadline(5000);
  while (!done() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}

TEST_F(ShootScheduleExposureInputsTest, WithAutoExposureOnTheIdleCameraFollowsTheNewPlan) {
  auto source = std::make_shared<IdleCamera>();
  camera::activeCaptureSource().setValue(source);
  ShootSchedulePageState page(morningRequest());
  // Auto exposure off: a change writes nothing.
  common::exposureSettings().iso.setValue(400);
  // Gives an unwanted write the chance to run before the count is read.
  QCoreApplication::processEvents();
  EXPECT_EQ(source->writes, 0);

  page.setAutoExposure(true);
  ASSERT_TRUE(waitFor([&] { return source->writes == 1; }));
  const ExposureSetting first = *source->exposure;
  // Another base aperture: the camera is written the new plan (an unchanged
  // target would not be written again).
  common::exposureSettings().aperture.setValue(4);
  ASSERT_TRUE(waitFor([&] { return source->writes == 2; }));
  EXPECT_FALSE(common::sameExposureSetting(first, &*source->exposure));
}

}  // namespace
}  // namespace orvane::planning
