/*
 * Drives the exposure table state through its life: opened for an eclipse and a place, rebuilt on
 * changes, used to run a camera, and torn down. The fixture computes real eclipse circumstances,
 * sets the shared planning place, then initialises the table and gives it its first frame.
 * Settings, planning place and camera hooks are shared by the whole process, so the fixture resets
 * them around each test. The camera is a fake whose runs record their shots and hold back the
 * completion of a stop. The last tests cover the shot budget and the conversion of shots to
 * exposure settings without a table.
 */
#include "planning/eclipse_planner/eclipse_exposure_table_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <memory>
#include <vector>

#include "base/zoned_date_time.h"
#include "common/context/planning_context.h"
#include "common/context/planning_place.h"
#include "common/net/network_time.h"
#include "common/settings/exposure_settings.h"
#include "planning/eclipse_planner/eclipse_shot_list.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"

namespace orvane::planning {
namespace {

std::int64_t utc(int y, int mo, int d, int h, int mi, int s) {
  return base::ZonedDateTime::utc(y, mo, d, h, mi, s).millisecondsSinceEpoch();
}

// Answers each key with the key itself, so tests compare warnings with message keys and do not
// depend on any translation.
const base::MessageLookup kMessages = [](std::string_view key) { return std::string(key); };

// The 2024-04-08 total solar eclipse and the 2025-03-14 total lunar one as
// the catalogue opens them for the planning place.
EclipseExposureTableInputs inputsFor(astro::EclipseFamily family, double latitude, double longitude) {
  planning::EclipseEntry entry;
  entry.family = family;
  entry.kind = astro::EclipseKind::Total;
  entry.peakMs = family == astro::EclipseFamily::solar ? utc(2024, 4, 8, 18, 17, 16) : utc(2025, 3, 14, 6, 58, 43);
  const auto circumstances = computeSelectedCircumstances(entry, eclipseObserverAt(latitude, longitude));
  // EXPECT rather than ASSERT, because the ASSERT macros return without a value and cannot be used
  // in a function that returns one.
  EXPECT_FALSE(circumstances.failed) << circumstances.failure;
  // For a solar eclipse the peak is moved to the greatest eclipse at the observer's place; a lunar
  // entry keeps the time set above.
  if (circumstances.solar) entry.peakMs = circumstances.solar->greatest.time.millisecondsSinceEpoch();
  return {entry, circumstances.solar, circumstances.lunar};
}

// A camera run that only records what it was asked.
struct FakeRun : ScheduleRun {
  std::vector<common::ExposureSetting> shots;
  bool started = false;
  // Holds the completion of a stop instead of calling it, so a test can look at the time between
  // asking for the stop and its end, then finish it by calling this.
  std::function<void()> pendingStop;
  platform::ListenerList<> listeners;
  void start() override { started = true; }
  void stop(std::function<void()> done) override { pendingStop = std::move(done); }
  int progress() const override { return 0; }
  platform::ListenerHandle addListener(std::function<void()> l) override { return listeners.add(std::move(l)); }
};

// Shared set-up for tests that need a table. A test's own table is a local of the test body, so it
// is destroyed before TearDown takes the camera hooks away.
class EclipseExposureTableStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Preferences are one object for the whole process; without clearing them, a setting changed
    // by one test would leak into the next.
    platform::Preferences::instance().clear();
    // The table syncs its clock: with no time servers, never the network.
    platform::Preferences::instance().setStringList(common::kTimeSyncServersKey, {});
    common::exposureSettings().resetForTesting();
    common::markHomeScreenStateCreated();
  }
  void TearDown() override {
    // The hooks installed by `connectCamera` capture this fixture, so they must be gone before it
    // is destroyed. Queued microtasks are run here too, so that none is left for the next test.
    cameraRemoteHooksPort.exchange(std::nullopt);
    platform::drainMicrotasks();
  }
  // Opens a table the way a page does: place first, then construction, initialisation and first
  // frame. The place is set before the table exists, so the inputs and the shared planning place
  // agree from the start.
  std::unique_ptr<EclipseExposureTableState> open(astro::EclipseFamily family, double latitude, double longitude) {
    common::setPlanningLocation({latitude, longitude});
    auto state = std::make_unique<EclipseExposureTableState>(inputsFor(family, latitude, longitude), kMessages);
    state->initExposureTable();
    state->onFirstFrame();
    return state;
  }
  // A connected camera whose runs are kept in `runs`.
  void connectCamera(std::optional<CameraBracket> bracket = {}, std::optional<double> perFrameMs = {}) {
    // Only the link is replaced here. Tests may later edit `camera` in place, because the first
    // hook returns its current value on each call.
    camera = EclipseCameraLink{"cam", true, perFrameMs, bracket, false};
    cameraRemoteHooksPort.exchange(CameraRemoteHooks{
        [this] { return camera; }, [this](std::function<void()> l) { return cameraListeners.add(std::move(l)); },
        [this](const EclipseCameraLink&, std::function<base::DateTime()>, std::vector<common::ExposureSetting> shots) {
          // The pointer is noted before ownership goes to the caller. `runs` owns nothing, so an
          // entry can be used only while the run's owner keeps it alive.
          auto run = std::make_unique<FakeRun>();
          run->shots = std::move(shots);
          runs.push_back(run.get());
          return std::unique_ptr<ScheduleRun>(std::move(run));
        }});
  }
  std::optional<EclipseCameraLink> camera;
  platform::ListenerList<> cameraListeners;
  std::vector<FakeRun*> runs;
};

TEST_F(EclipseExposureTableStateTest, SolarEclipseFromDallasBuildsRowsAndShots) {
  auto state = open(astro::EclipseFamily::solar, 32.78, -96.80);
  EXPECT_FALSE(state->loading());
  ASSERT_TRUE(state->schedule());
  ASSERT_FALSE(state->rows().empty());
  EXPECT_EQ(state->rowKeys().size(), state->rows().size());
  EXPECT_FALSE(state->horizonWarning());
  // The peak in these inputs is already the local greatest eclipse, so this is the Sun's height
  // over Dallas at that moment.
  EXPECT_GT(state->bodyAltitudeAt(state->inputs().entry.peakMs), 60);
  EXPECT_FALSE(state->visibleRows().empty());
  // 50 mm on the 45-megapixel full-frame fallback, the Sun at +7.6°.
  const auto limit = state->noTrackerShutterLimit();
  ASSERT_TRUE(limit);
  // Drift across the sensor slows with the cosine of the declination, so the limit is divided by
  // it: 7.61 / cos 7.6° is about 7.68 s, and anything within 0.1 s of that passes.
  EXPECT_NEAR(*limit, 7.61 / std::cos(7.6 * M_PI / 180), 0.1);

  const auto shots = buildShotTimeline(*state);
  ASSERT_FALSE(shots.empty());
  const auto& c = *state->inputs().solar;
  // The timeline opens exactly on first contact but ends before fourth contact, hence equality
  // here and a strict comparison on the next line.
  EXPECT_EQ(shots.front().time.millisecondsSinceEpoch(), c.firstContact.time.millisecondsSinceEpoch());
  EXPECT_LT(shots.back().time.millisecondsSinceEpoch(), c.fourthContact.time.millisecondsSinceEpoch());
  EXPECT_EQ(shotsAsExposureSettings(*state).size(), shots.size());
  // No camera is connected in this test, so the overhead per frame falls back to the default.
  EXPECT_EQ(state->cameraOverheadMs(), kDefaultCameraOverheadMs);
  EXPECT_GT(state->cachedShotBudget().spanSeconds, 2 * 3600);
}

TEST_F(EclipseExposureTableStateTest, BracketsGiveBracketFramesWithTheirStep) {
  // Both settings are made before the table opens, so its first schedule is already built with
  // brackets.
  common::setBracketsOn(true);
  common::setBracketMode(1);
  auto state = open(astro::EclipseFamily::solar, 32.78, -96.80);
  const auto settings = shotsAsExposureSettings(*state);
  // `extra` carries the bracket step as a double inside a std::any and is empty on frames outside
  // a bracket, so the first filled one marks a bracketed frame.
  const auto bracketed = std::find_if(settings.begin(), settings.end(),
                                      [](const common::ExposureSetting& s) { return s.extra.has_value(); });
  ASSERT_NE(bracketed, settings.end());
  EXPECT_GT(std::any_cast<double>(bracketed->extra), 0);
  // The budget follows the frame limit and is kept while nothing changes.
  const auto five = state->cachedShotBudget();
  EXPECT_EQ(state->cachedShotBudget(), five);
  common::setBracketShots(3);
  EXPECT_NE(state->cachedShotBudget().longestBurstMs, five.longestBurstMs);
}

TEST_F(EclipseExposureTableStateTest, LunarEclipseBelowTheHorizonWarns) {
  // New Delhi: the Moon stays down from 09:27 to 15:30 local time.
  auto delhi = open(astro::EclipseFamily::lunar, 28.61, 77.21);
  EXPECT_EQ(delhi->horizonWarning(), "eclipse_exposure_moon_below");
  EXPECT_TRUE(delhi->visibleRows().empty());
  EXPECT_TRUE(buildShotTimeline(*delhi).empty());
  // Tokyo: down at maximum, but the Moon rises before the penumbral end;
  // only rows and shots with the Moon up remain.
  auto tokyo = open(astro::EclipseFamily::lunar, 35.68, 139.77);
  EXPECT_EQ(tokyo->horizonWarning(), "eclipse_exposure_moon_below");
  const auto shots = buildShotTimeline(*tokyo);
  ASSERT_FALSE(shots.empty());
  // At maximum the Moon is still down, so the shots left must all come from the part of the
  // eclipse after moonrise. The strict comparison also rules out a body exactly on the horizon.
  for (const auto& shot : shots) EXPECT_GT(tokyo->bodyAltitudeAt(shot.time.millisecondsSinceEpoch()), 0);
  for (const auto& row : tokyo->visibleRows()) EXPECT_GT(tokyo->bodyAltitudeAt(row.time.millisecondsSinceEpoch()), 0);
}

TEST_F(EclipseExposureTableStateTest, MovingThePlanningPlaceRebuildsTheRowsAndTellsTheView) {
  auto state = open(astro::EclipseFamily::lunar, 29.95, -90.07);
  ASSERT_FALSE(state->visibleRows().empty());
  const auto& firstSchedule = *state->schedule();
  // Copied out as a number because moving the place rebuilds the schedule behind this reference.
  const double firstDeclination = firstSchedule.declinationDeg;
  int told = 0;
  const auto listening = state->changed().addListener([&] { ++told; });
  // A marker entry: the test only cares whether the rebuild empties the cache, not what the value
  // means.
  state->discCache()[1] = 1;
  // Delhi has the Moon down for the whole eclipse.
  common::setPlanningLocation({28.61, 77.21});
  EXPECT_GT(told, 0) << "the view hears of the new rows";
  EXPECT_TRUE(state->discCache().empty()) << "the pictures of the old place go";
  EXPECT_TRUE(state->visibleRows().empty());
  EXPECT_EQ(state->horizonWarning(), "eclipse_exposure_moon_below");
  // Declination belongs to the Moon and the moment, with only a small shift from the observer's
  // place, so it stays within a degree although the rows vanish.
  EXPECT_NEAR(state->schedule()->declinationDeg, firstDeclination, 1.0);
  // Back in New Orleans the rows come back.
  common::setPlanningLocation({29.95, -90.07});
  EXPECT_FALSE(state->visibleRows().empty());
  EXPECT_FALSE(state->horizonWarning());
  // A page not on screen builds nothing, even when the place moves.
  state->setShown(false);
  // Reset because the two moves above have already been counted.
  told = 0;
  common::setPlanningLocation({28.61, 77.21});
  EXPECT_EQ(told, 0);
}

TEST_F(EclipseExposureTableStateTest, MaximumIsTheLocalGreatestEclipse) {
  // Dallas sees its greatest eclipse 25 minutes after the catalogue's peak.
  common::setPlanningLocation({32.78, -96.80});
  auto inputs = inputsFor(astro::EclipseFamily::solar, 32.78, -96.80);
  ASSERT_TRUE(inputs.solar);
  // `inputsFor` has replaced the peak with the local greatest eclipse. The catalogue time is put
  // back, as otherwise both times would be equal and the test would show nothing.
  inputs.entry.peakMs = utc(2024, 4, 8, 18, 17, 16);
  // This table is never initialised, so the answer has to come from the inputs alone, without a
  // schedule.
  const EclipseExposureTableState state(inputs, kMessages);
  EXPECT_EQ(state.greatestEclipseMs(), inputs.solar->greatest.time.millisecondsSinceEpoch());
  // 20 * 60000 is 20 minutes in milliseconds, a lower bound that leaves room under the 25 minutes
  // expected.
  EXPECT_GT(state.greatestEclipseMs() - inputs.entry.peakMs, 20 * 60000);
}

TEST_F(EclipseExposureTableStateTest, LunarEclipseFromNewOrleansShootsTheWholeNight) {
  auto state = open(astro::EclipseFamily::lunar, 29.95, -90.07);
  EXPECT_FALSE(state->horizonWarning());
  const auto shots = buildShotTimeline(*state);
  ASSERT_FALSE(shots.empty());
  // From New Orleans the Moon is already up when the penumbral phase begins, so no early shot is
  // dropped and the first falls exactly on that contact.
  EXPECT_EQ(shots.front().time.millisecondsSinceEpoch(),
            state->inputs().lunar->penumbralBegin.time.millisecondsSinceEpoch());
}

TEST_F(EclipseExposureTableStateTest, ForecastOnlyCountsWhileShownAndAUserPickWins) {
  auto state = open(astro::EclipseFamily::solar, 32.78, -96.80);
  state->applyForecastAtmosphere(AtmosphereEstimate{0.4, 3, false});
  EXPECT_EQ(state->effectiveAtmosphere(), (AtmosphereEstimate{0.4, 3, false}));
  // Haze stands for the fixed estimate {0.2, 1.5, false}. It overrides the forecast in the
  // effective value but does not erase it: the stored forecast is still {0.4, 3, false} after the
  // pick is cleared.
  state->setUserSkyCondition(SkyCondition::haze);
  EXPECT_EQ(state->effectiveAtmosphere(), (AtmosphereEstimate{0.2, 1.5, false}));
  state->setUserSkyCondition(std::nullopt);
  // No estimate came back: nothing changes.
  state->applyForecastAtmosphere(std::nullopt);
  EXPECT_EQ(state->forecastAtmosphere(), (AtmosphereEstimate{0.4, 3, false}));
  // The page closed before the estimate arrived.
  state->setShown(false);
  // An estimate that arrives while the table is hidden is dropped, so the earlier one stays in
  // place.
  state->applyForecastAtmosphere(AtmosphereEstimate{1.0, 9, true});
  EXPECT_EQ(state->forecastAtmosphere(), (AtmosphereEstimate{0.4, 3, false}));
}

TEST_F(EclipseExposureTableStateTest, NothingIsBuiltWhileNotShown) {
  common::setPlanningLocation({32.78, -96.80});
  // The steps of `open` are written out by hand because the table has to be hidden before it is
  // initialised.
  EclipseExposureTableState state(inputsFor(astro::EclipseFamily::solar, 32.78, -96.80), kMessages);
  state.setShown(false);
  state.initExposureTable();
  state.onFirstFrame();
  EXPECT_TRUE(state.loading());
  EXPECT_FALSE(state.schedule());
  EXPECT_TRUE(state.rows().empty());
}

TEST_F(EclipseExposureTableStateTest, OnlyASolarEclipseFollowsTheSolarFilter) {
  auto solar = open(astro::EclipseFamily::solar, 32.78, -96.80);
  auto lunar = open(astro::EclipseFamily::lunar, 29.95, -90.07);
  // The per-row caches go with each schedule rebuild.
  solar->discCache()[0] = 1;
  lunar->discCache()[0] = 1;
  const double before = solar->rows().front().ev;
  common::setSolarFilterId("nd16");
  EXPECT_TRUE(solar->discCache().empty());
  EXPECT_FALSE(lunar->discCache().empty());
  EXPECT_LT(solar->rows().front().ev, before);
}

TEST_F(EclipseExposureTableStateTest, TableClockRunsShiftedWhileRehearsing) {
  auto state = open(astro::EclipseFamily::solar, 32.78, -96.80);
  const std::int64_t real = state->tableClock().millisecondsSinceEpoch();
  state->setRehearsal(true, 3600000);
  // The shift is 3,600,000 ms, one hour. The two clock readings are taken at different moments, so
  // 5 seconds are allowed for the time the test itself takes.
  EXPECT_NEAR(static_cast<double>(state->tableClock().millisecondsSinceEpoch() - real), 3600000, 5000);
  // The same shift is passed again, but with rehearsal off it must have no effect.
  state->setRehearsal(false, 3600000);
  EXPECT_NEAR(static_cast<double>(state->tableClock().millisecondsSinceEpoch() - real), 0, 5000);
}

TEST_F(EclipseExposureTableStateTest, CameraBracketNeedsTheSettingAndARealBracket) {
  auto state = open(astro::EclipseFamily::solar, 32.78, -96.80);
  // Three frames one stop apart, with 250 ms per frame. The time per frame becomes the table's
  // camera overhead in place of the default.
  connectCamera(CameraBracket{3, 1.0}, 250);
  EXPECT_FALSE(state->cameraBracket());  // "exp.use_camera_bracket" is off
  common::setUseCameraBracket(true);
  ASSERT_TRUE(state->cameraBracket());
  EXPECT_EQ(state->cameraBracket()->frames, 3);
  EXPECT_EQ(state->cameraOverheadMs(), 250);
  // The link is edited without notifying anyone, so `cameraBracket` must read it afresh on each
  // call. A single frame is no bracket, and neither are three frames with a step of 0.
  camera->bracket = CameraBracket{1, 1.0};
  EXPECT_FALSE(state->cameraBracket());
  camera->bracket = CameraBracket{3, 0};
  EXPECT_FALSE(state->cameraBracket());
}

TEST_F(EclipseExposureTableStateTest, RunsAreNotAvailableWithoutACamera) {
  auto state = open(astro::EclipseFamily::solar, 32.78, -96.80);
  ASSERT_NE(state->runController(), nullptr);
  EXPECT_FALSE(scheduleRunsAvailable());
  state->runController()->windowOpen = true;
  // Toggling records the wish to shoot even with no camera: the controller becomes armed, yet no
  // runner appears and a start attempt returns false.
  state->toggleScheduleRun();
  EXPECT_TRUE(state->runController()->armed);
  EXPECT_EQ(state->runController()->runner(), nullptr);
  EXPECT_FALSE(startRunIfReady(*state->runController()));
}

TEST_F(EclipseExposureTableStateTest, RunStartsOnAConnectedCameraWithoutTheDoneShots) {
  connectCamera();
  auto state = open(astro::EclipseFamily::solar, 32.78, -96.80);
  auto& controller = *state->runController();
  const auto all = shotsAsExposureSettings(*state);
  ASSERT_GT(all.size(), 2u);
  // Done slots are keyed by time, so marking the first shot's time leaves out each shot that
  // shares it, not just one frame.
  controller.doneSlots.insert(all.front().time);

  int attached = 0;
  // Called when a run has been obtained, so the owner can attach to it. The counter shows that
  // this happens once for the single run started.
  controller.setHooksSource([&](ScheduleRun&, const EclipseCameraLink& link) {
    EXPECT_EQ(link.identity, "cam");
    ++attached;
  });

  // Wanted but not enabled: no run yet; enabling and trying starts one.
  armAutoShoot(controller);
  // Armed alone is not enough; the window must be open too. In the disposal test the window is
  // opened first, and there arming starts the run at once.
  EXPECT_TRUE(runs.empty());
  controller.windowOpen = true;
  EXPECT_TRUE(startRunIfReady(controller));
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(attached, 1);
  EXPECT_TRUE(runs[0]->started);
  EXPECT_LT(runs[0]->shots.size(), all.size());
  EXPECT_NE(runs[0]->shots.front().time, all.front().time);
  EXPECT_FALSE(startRunIfReady(controller));  // one run at a time

  // Toggled off: the run stops; nothing starts while it finishes.
  state->toggleScheduleRun();
  EXPECT_FALSE(controller.armed);
  EXPECT_EQ(controller.runner(), nullptr);
  EXPECT_TRUE(controller.stopPending());
  EXPECT_FALSE(startRunIfReady(controller));
  // Wanted again before the stop completed: the completion starts the next run.
  controller.armed = true;
  runs[0]->pendingStop();
  EXPECT_FALSE(controller.stopPending());
  EXPECT_EQ(runs.size(), 2u);
}

TEST_F(EclipseExposureTableStateTest, DisposingStopsTheRunAndRefusesNewOnes) {
  connectCamera();
  auto state = open(astro::EclipseFamily::solar, 32.78, -96.80);
  auto& controller = *state->runController();
  controller.windowOpen = true;
  armAutoShoot(controller);
  ASSERT_EQ(runs.size(), 1u);
  controller.dispose();
  EXPECT_TRUE(controller.disposed());
  // A filled callback shows that disposal asked the run to stop, even though the stop has not
  // completed.
  EXPECT_TRUE(static_cast<bool>(runs[0]->pendingStop));
  runs[0]->pendingStop();  // completing after disposal starts nothing
  EXPECT_EQ(runs.size(), 1u);
  EXPECT_FALSE(startRunIfReady(controller));
}

// Builds a UTC shot at f/8. Only time, shutter and ISO vary, as those are what the budget tests
// need to tell shots apart.
common::ExposureSetting setting(std::int64_t ms, double shutter, std::int64_t iso = 100) {
  common::ExposureSetting s;
  s.time = base::DateTime::fromMillisecondsSinceEpoch(ms, true);
  s.iso = iso;
  s.fNumber = 8;
  s.shutterSeconds = shutter;
  return s;
}

TEST_F(EclipseExposureTableStateTest, EachSettingChangeTellsTheViewOnce) {
  auto state = open(astro::EclipseFamily::solar, 32.78, -96.80);
  ASSERT_FALSE(state->rows().empty());
  int told = 0;
  const auto listener = state->changed().addListener([&] { ++told; });
  struct Change {
    const char* name;
    std::function<void()> apply;
  };
  // The changes pile up, since nothing is reset between entries: the longest tracker time, for
  // instance, is set with the tracker already on.
  const Change changes[] = {
      {"iso", [] { common::setIsoSetting(800); }},
      {"bracket shots", [] { common::setBracketShots(7); }},
      {"brackets on", [] { common::setBracketsOn(true); }},
      {"bracket mode", [] { common::setBracketMode(1); }},
      {"tracker", [] { common::setTracker(true); }},
      {"tracker longest", [] { common::setTrackerLongest(15); }},
      {"longest shutter", [] { common::setLongestShutter(8); }},
      {"shortest shutter", [] { common::setShortestShutter(1.0 / 2000); }},
      {"lowest iso", [] { common::setLowestIso(200); }},
      {"highest iso", [] { common::setHighestIso(6400); }},
      {"ramping priority", [] { common::setRampingPriority(3); }},
      {"camera bracket", [] { common::setUseCameraBracket(true); }},
      {"partial interval", [] { common::setPartialInterval(20); }},
      {"totality interval", [] { common::setTotalityInterval(3); }},
      {"solar filter", [] { common::setSolarFilterId("nd16"); }},
  };
  for (const Change& change : changes) {
    told = 0;
    change.apply();
    // Exactly one call is wanted. Zero would leave the view stale, and two would mean that one
    // change refreshed it twice, for example once for the rebuild and once for the setting.
    EXPECT_EQ(told, 1) << change.name;
  }
}

TEST_F(EclipseExposureTableStateTest, IntervalsRefreshTheViewWithoutRebuildingTheRows) {
  auto state = open(astro::EclipseFamily::solar, 32.78, -96.80);
  // The storage address tells whether the rows were rebuilt. It is only compared and never read
  // through, because a rebuild leaves it pointing at storage that is no longer in use.
  const auto* rows = state->rows().data();
  common::setPartialInterval(30);
  common::setTotalityInterval(3);
  // The intervals decide how often shots are taken, not what the rows contain, so the rows may
  // stay as they are; the ISO change below does alter them.
  EXPECT_EQ(state->rows().data(), rows);
  common::setIsoSetting(1600);
  EXPECT_NE(state->rows().data(), rows);
}

TEST_F(EclipseExposureTableStateTest, ACameraWithTheSameBracketOnlyRefreshesTheView) {
  common::setUseCameraBracket(true);
  connectCamera(CameraBracket{3, 1.0});
  auto state = open(astro::EclipseFamily::solar, 32.78, -96.80);
  int told = 0;
  const auto listener = state->changed().addListener([&] { ++told; });
  const auto* rows = state->rows().data();
  // Reconnected with the same count and step: the view only.
  cameraListeners.notify();
  EXPECT_EQ(told, 1);
  EXPECT_EQ(state->rows().data(), rows);
  // Another step: the rows are rebuilt with it.
  camera->bracket = CameraBracket{3, 2.0};
  cameraListeners.notify();
  EXPECT_EQ(told, 2);
  EXPECT_NE(state->rows().data(), rows);
  ASSERT_TRUE(state->cameraBracket());
  EXPECT_EQ(state->cameraBracket()->step, 2.0);
}

TEST_F(EclipseExposureTableStateTest, WithoutTheCameraBracketSettingACameraChangeOnlyRefreshes) {
  connectCamera(CameraBracket{5, 1.0});
  auto state = open(astro::EclipseFamily::solar, 32.78, -96.80);
  EXPECT_FALSE(state->cameraBracket());
  const auto* rows = state->rows().data();
  camera->bracket = CameraBracket{7, 0.7};
  cameraListeners.notify();
  // Both count and step changed, but with the setting off the rows do not depend on the camera's
  // bracket, so there is nothing to rebuild.
  EXPECT_EQ(state->rows().data(), rows);
}

TEST_F(EclipseExposureTableStateTest, ATornDownTableHearsNothingMore) {
  connectCamera();
  auto state = open(astro::EclipseFamily::solar, 32.78, -96.80);
  int dismissed = 0;
  const auto dismissal = state->changeCounter().addListener([&] { ++dismissed; });
  // Destroying the table must signal the change counter once more. That last signal is what the
  // listener above counts.
  state.reset();
  EXPECT_EQ(dismissed, 1);  // the open pickers close
  // No listener is left behind: changes after the teardown reach nothing.
  common::setIsoSetting(3200);
  common::setSolarFilterId("nd16");
  cameraListeners.notify();
  EXPECT_TRUE(cameraListeners.empty());
}

TEST(EclipseShotBudgetTest, BurstsAndTheirFit) {
  const std::int64_t t0 = 1712592000000;
  // Three start times, with gaps of 2 s and 8 s, give three bursts and a span of 10 s. Only the
  // first burst is longer than the gap after it; the second needs far less than 8 s.
  const std::vector<common::ExposureSetting> settings = {
      setting(t0, 0.1), setting(t0, 0.2), setting(t0, 0.2),  // one burst; the third repeats the second
      setting(t0 + 2000, 0.001),                            // next burst 2 s later
      setting(t0 + 10000, 0.001, 200)};
  const auto bursts = groupShotsByTime(settings);
  ASSERT_EQ(bursts.size(), 3u);
  // With no cost for changing settings and 600 ms of overhead, this burst takes 700 + 800 + 800 =
  // 2300 ms, which is the second budget checked below.
  EXPECT_EQ(bursts[0].size(), 3u);
  // 250 + 100 + 400, 250 + 200 + 400, 0 + 200 + 400 = 2200 ms > 2000 ms gap.
  EXPECT_EQ(shotBudget(settings), (EclipseShotBudget{1, 2200, 10.0}));
  // The table's way: no settings change cost, the camera overhead per frame.
  EXPECT_EQ(shotBudget(settings, 0, 600), (EclipseShotBudget{1, 2300, 10.0}));
  EXPECT_EQ(shotBudget({}), (EclipseShotBudget{0, 0, 0.0}));
  // Equal times only join when consecutive.
  const std::vector<common::ExposureSetting> apart = {setting(t0, 0.1), setting(t0 + 1, 0.1), setting(t0, 0.1)};
  // The third shot has the first one's time, but the shot 1 ms later stands between them, so three
  // groups result and not two.
  EXPECT_EQ(groupShotsByTime(apart).size(), 3u);
}

TEST(EclipseShotListTest, ShotsBecomeExposureSettingsWithTheirBracketStep) {
  // One shot with a bracket step and one without, to cover both forms of `extra`.
  const std::vector<EclipseShot> shots = {
      {base::DateTime::fromMillisecondsSinceEpoch(1000, true), "C1 -1.0 EV", 11, {200, 5.6, 0.004, 0}, 1.0},
      {base::DateTime::fromMillisecondsSinceEpoch(2000, true), "", 10, {100, 8, 0.01, 0.3}, std::nullopt}};
  const auto settings = shotsAsExposureSettings(shots);
  ASSERT_EQ(settings.size(), 2u);
  EXPECT_EQ(settings[0].iso, 200);
  EXPECT_DOUBLE_EQ(settings[0].fNumber, 5.6);
  EXPECT_DOUBLE_EQ(settings[0].shutterSeconds, 0.004);
  EXPECT_EQ(settings[0].label, "C1 -1.0 EV");
  EXPECT_EQ(std::any_cast<double>(settings[0].extra), 1.0);
  EXPECT_FALSE(settings[0].fixed);
  EXPECT_FALSE(settings[0].timed);
  // A missing step must leave `extra` empty instead of storing an empty optional, since readers
  // use `has_value` to find bracketed frames.
  EXPECT_FALSE(settings[1].extra.has_value());
  EXPECT_EQ(settings[1].time.millisecondsSinceEpoch(), 2000);
}

}  // namespace
}  // namespace orvane::planning
