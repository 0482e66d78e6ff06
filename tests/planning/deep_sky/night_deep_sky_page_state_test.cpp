/*
 * Drives the state behind the night deep-sky page without any widgets: which night it ranks, when
 * a ranking job starts, and which answer a frame shows. listFrame() is the motor, since it works
 * out the dark window and request key and then starts or queues a job. The fixture supplies fake
 * services whose jobs and horizon fetches stay open until the test completes them, which makes
 * every overlap repeatable. Settings, preferences, the selection and the target slots are shared
 * by the whole process, so they are reset around each test.
 */
#include "planning/deep_sky/night_deep_sky_page_state.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "base/civil_calendar.h"
#include "base/date_time.h"
#include "common/context/planning_context.h"
#include "common/settings/ephemeris_settings.h"
#include "planning/deep_sky/core/night_deep_sky_keys.h"
#include "planning/deep_sky/deep_sky_selection.h"
#include "planning/ephemeris/astro/astro_target_slots.h"
#include "platform/core/completer.h"
#include "platform/core/framework_error.h"
#include "platform/core/preferences.h"
#include "support/async_test_helpers.h"

namespace orvane::planning {
namespace {

using testing::runLoopUntil;

constexpr std::int64_t kHour = 3600000;

// Paris's winter zone, UTC+1.
astro::sky::LocalClock parisClock() {
  // Shifting by an hour and reading the result as UTC gives the Paris wall time: 20:00 UTC reads
  // as 21:00. The second function must stay the exact inverse of the first. The offset is fixed,
  // so the June test uses UTC+1 too.
  return {[](std::int64_t ms) {
            return base::WallClock::of(base::DateTime::fromMillisecondsSinceEpoch(ms + kHour, true));
          },
          [](const base::WallClock& reading) {
            return base::floorDivide<std::int64_t>(reading.asUtcMicroseconds(), 1000) - kHour;
          }};
}

// Takes a Paris wall hour, so 21 on a January day becomes 20:00 UTC.
std::int64_t parisMs(int year, int month, int day, int hour) {
  return base::DateTime::utc(year, month, day, hour).millisecondsSinceEpoch() - kHour;
}

common::DeepSkyObject nebula(const char* id, double raDeg, double decDeg, double magnitude) {
  common::DeepSkyObject object;
  object.id = id;
  object.type = "HII";
  object.raDeg = raDeg;
  object.decDeg = decDeg;
  object.magnitude = magnitude;
  return object;
}

// Ranking jobs that finish when the test says so.
struct ControlledRunner {
  struct Call {
    NightTargetJob job;
    // Shares its outcome with the completer that the coroutine awaits, so completing this copy
    // ends the job.
    platform::Completer<NightTargetJobResult> done;
  };
  std::vector<Call> calls;

  NightTargetRunner runner() {
    // Each call is recorded before it suspends, so calls.size() is the number of jobs started so
    // far. The closure points at this runner, which must therefore outlive the jobs.
    return [this](NightTargetJob job) -> QCoro::Task<NightTargetJobResult> {
      platform::Completer<NightTargetJobResult> done;
      calls.push_back({std::move(job), done});
      ++pending;
      // Counts the job out however the coroutine ends, by a result, an error or its frame being
      // destroyed. finishAll() relies on that count reaching zero.
      struct Leave {
        int& count;
        ~Leave() { --count; }
      } leave{pending};
      co_return co_await done;
    };
  }

  // Ends every job still waiting, so no coroutine outlives the test.
  void finishAll() {
    for (Call& call : calls) {
      // Skips the jobs that the test has already completed itself.
      if (!call.done.isCompleted()) call.done.complete(NightTargetJobResult{});
    }
    EXPECT_TRUE(runLoopUntil([this] { return pending == 0; }));
  }
  int pending = 0;

  // The index must belong to a job that has started. Each result has one moon interval, and its
  // targets carry nothing but an id, which is enough to tell answers apart.
  void finish(std::size_t index, std::vector<std::string> ids) {
    NightTargetJobResult result;
    result.moonUpIntervals.push_back({0.25, 0.5, 0.4});
    for (const std::string& id : ids) {
      NightTargetResult target;
      target.object.id = id;
      result.targets.push_back(target);
    }
    calls[index].done.complete(std::move(result));
  }
};

// Horizon fetches that finish when the test says so.
struct ControlledHorizon {
  struct Call {
    double latitude;
    double longitude;
    platform::Completer<std::vector<double>> done;
  };
  std::vector<Call> calls;

  HorizonProfileSource source() {
    // Works like the ranking runner: the fetch is recorded with its place and then waits, so a
    // test can answer fetches in any order.
    return [this](double latitude, double longitude) -> QCoro::Task<std::vector<double>> {
      platform::Completer<std::vector<double>> done;
      calls.push_back({latitude, longitude, done});
      ++pending;
      struct Leave {
        int& count;
        ~Leave() { --count; }
      } leave{pending};
      co_return co_await done;
    };
  }

  void finishAll() {
    for (Call& call : calls) {
      if (!call.done.isCompleted()) call.done.complete({});
    }
    // Completion alone is not enough; the loop runs until the coroutines have left, because they
    // still refer to this object's counter.
    EXPECT_TRUE(runLoopUntil([this] { return pending == 0; }));
  }
  int pending = 0;
};

class NightDeepSkyPageStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    common::EphemerisSettings::instance().resetForTesting();
    // A magnitude stored by another test would otherwise replace the default of 8 that several
    // tests expect.
    platform::Preferences::instance().remove(kFaintestMagnitudePreference);
    catalogue_->objects = {nebula("NGC1976", 83.82, -5.39, 4), nebula("NGC2237", 97.98, 4.95, 9),
                           nebula("NGC1499", 60.2, 36.4, 6)};
  }

  void TearDown() override {
    // The states are locals of the test bodies and are gone by now, but their coroutines may still
    // be waiting on fixture members. Both fakes are drained before those members are destroyed.
    horizon_.finishAll();
    runner_.finishAll();
    selectedDeepSkyObject().setValue(std::nullopt);
    AstroTargetSlots::instance().resetForTesting();
    common::PlanningContext::instance().clearPlanningTime();
  }

  // Returns a state whose catalogue is ready. No job has started at this point, because ranking
  // waits for the first listFrame(), but with a horizon source the first fetch is already under
  // way.
  std::unique_ptr<NightDeepSkyPageState> makeState(bool withHorizon = false) {
    NightDeepSkyPageServices services;
    services.runJob = runner_.runner();
    if (withHorizon) services.horizon = horizon_.source();
    services.loadCatalogue = [catalogue = catalogue_]() -> QCoro::Task<std::shared_ptr<const DeepSkyCatalogue>> {
      co_return catalogue;
    };
    services.clock = parisClock();
    // Read anew on each call, so a test moves the page to another time or place by assigning
    // planning_.
    services.planning = [this] { return planning_; };
    services.planningReady = [] { return false; };
    services.workspaceActive = [this] { return workspaceActive_; };
    // Counting the callbacks lets tests show that a late or dropped answer caused no rebuild.
    auto state = std::make_unique<NightDeepSkyPageState>(std::move(services), [this] { ++rebuilds_; });
    state->start();
    EXPECT_TRUE(runLoopUntil([&] { return state->cataloguePhase() == NightDeepSkyPageState::CataloguePhase::ready; }));
    return state;
  }

  std::shared_ptr<DeepSkyCatalogue> catalogue_ = std::make_shared<DeepSkyCatalogue>();
  // A winter evening in Paris: a long dark night.
  NightPlanningInputs planning_{parisMs(2026, 1, 18, 21), 48.85, 2.35};
  ControlledRunner runner_;
  ControlledHorizon horizon_;
  int rebuilds_ = 0;
  bool workspaceActive_ = false;
};

TEST_F(NightDeepSkyPageStateTest, RanksTheNightFromNoonToNoonOfThePlanningTime) {
  auto state = makeState();
  const double sun = common::ephemerisSetting("nightSunAltitude");
  // 9:00 is before noon, so it belongs to the night that began at noon on the 17th.
  planning_.timeMs = parisMs(2026, 1, 18, 9);
  state->listFrame();
  EXPECT_EQ(state->darkWindowCacheKey(),
            darkWindowKey({parisMs(2026, 1, 17, 12), parisMs(2026, 1, 18, 12)}, 48.85, 2.35, sun));
  // Exactly noon already counts as the next night: the window's start is inclusive.
  planning_.timeMs = parisMs(2026, 1, 18, 12);
  const NightDeepSkyListFrame frame = state->listFrame();
  EXPECT_EQ(state->darkWindowCacheKey(),
            darkWindowKey({parisMs(2026, 1, 18, 12), parisMs(2026, 1, 19, 12)}, 48.85, 2.35, sun));
  ASSERT_TRUE(frame.window);
  // The darkness found must lie strictly inside the noon-to-noon span.
  EXPECT_GT(frame.window->darkStartMs, parisMs(2026, 1, 18, 12));
  EXPECT_LT(frame.window->darkEndMs, parisMs(2026, 1, 19, 12));
  // Two nights, two rankings; the second is waiting for the first.
  ASSERT_EQ(runner_.calls.size(), 1u);
  EXPECT_EQ(runner_.calls[0].job.dayStartMs, parisMs(2026, 1, 17, 12));
  EXPECT_TRUE(state->hasQueuedRequest());
}

TEST_F(NightDeepSkyPageStateTest, WithoutAstronomicalDarknessNoJobStarts) {
  auto state = makeState();
  // Midsummer at 65° north: the Sun stays above -18°.
  planning_ = {parisMs(2026, 6, 21, 22), 65, 25};
  const NightDeepSkyListFrame frame = state->listFrame();
  EXPECT_FALSE(frame.window);
  EXPECT_EQ(frame.answer, nullptr);
  EXPECT_TRUE(runner_.calls.empty());
  EXPECT_EQ(state->generation(), 0);
  // The cached "no window" is reused on the next build.
  const std::optional<std::string> key = state->darkWindowCacheKey();
  EXPECT_FALSE(state->listFrame().window);
  EXPECT_EQ(state->darkWindowCacheKey(), key);
}

TEST_F(NightDeepSkyPageStateTest, PicksWhileAJobRunsLeaveOnlyTheNewestWaiting) {
  auto state = makeState();
  EXPECT_EQ(state->listFrame().answer, nullptr);
  ASSERT_EQ(runner_.calls.size(), 1u);
  // 8 is the default limit when no preference is stored.
  EXPECT_EQ(runner_.calls[0].job.faintestMagnitude, 8);
  EXPECT_TRUE(state->running());

  // Each pick needs a listFrame() to become a request. The request for 10 replaces the waiting one
  // for 9, so 9 is never ranked.
  state->chooseFaintestMagnitude(9);
  state->listFrame();
  state->chooseFaintestMagnitude(10);
  state->listFrame();
  EXPECT_EQ(runner_.calls.size(), 1u);
  EXPECT_TRUE(state->hasQueuedRequest());
  EXPECT_EQ(platform::Preferences::instance().getDouble(kFaintestMagnitudePreference), 10);

  // Taken after the picks, so whatever rebuilds they caused do not count against the dropped
  // answer.
  const int rebuildsBefore = rebuilds_;
  runner_.finish(0, {"NGC1976"});
  // The queued job starts only once the running one has ended.
  ASSERT_TRUE(runLoopUntil([&] { return runner_.calls.size() == 2; }));
  // The first answer is for magnitude 8: dropped, nothing laid out for it.
  EXPECT_EQ(state->listFrame().answer, nullptr);
  EXPECT_EQ(rebuilds_, rebuildsBefore);
  EXPECT_EQ(runner_.calls[1].job.faintestMagnitude, 10);

  runner_.finish(1, {"NGC1499", "NGC1976"});
  ASSERT_TRUE(runLoopUntil([&] { return !state->running(); }));
  const NightDeepSkyListFrame frame = state->listFrame();
  ASSERT_NE(frame.answer, nullptr);
  // The answer shown must be the one made for the latest request, not merely some answer.
  EXPECT_EQ(frame.answer->key, state->lastRequestKey());
  ASSERT_EQ(frame.answer->targets.size(), 2u);
  EXPECT_EQ(frame.answer->targets[0].object.id, "NGC1499");
  ASSERT_EQ(frame.answer->window.moonUpIntervals.size(), 1u);
  EXPECT_EQ(runner_.calls.size(), 2u);
}

TEST_F(NightDeepSkyPageStateTest, AnUnchangedKeyKeepsTheAnswerAndStartsNothing) {
  auto state = makeState();
  state->listFrame();
  runner_.finish(0, {"NGC1976"});
  ASSERT_TRUE(runLoopUntil([&] { return !state->running(); }));
  // Kept as a pointer, so the comparison below proves that the same answer object is reused and
  // not an equal new one.
  const NightTargetsAnswer* answer = state->listFrame().answer;
  ASSERT_NE(answer, nullptr);
  const int generation = state->generation();
  // A later minute of the same night has the same window and key.
  planning_.timeMs += 60000;
  EXPECT_EQ(state->listFrame().answer, answer);
  EXPECT_EQ(state->generation(), generation);
  EXPECT_EQ(runner_.calls.size(), 1u);
}

TEST_F(NightDeepSkyPageStateTest, ANewerRequestShowsThePreviousAnswerUntilItsOwnArrives) {
  auto state = makeState();
  state->listFrame();
  runner_.finish(0, {"NGC1976"});
  ASSERT_TRUE(runLoopUntil([&] { return !state->running(); }));
  // Changes the key, and the listFrame() below starts a second job that is left open. The old
  // answer stays on show meanwhile.
  state->chooseFaintestMagnitude(6);
  const NightTargetsAnswer* shown = state->listFrame().answer;
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->targets[0].object.id, "NGC1976");
  // The differing keys are how a caller can tell that the answer shown is out of date.
  EXPECT_NE(shown->key, state->lastRequestKey());
}

TEST_F(NightDeepSkyPageStateTest, AFailedRankingIsReportedAndShowsNoTargets) {
  std::vector<platform::FrameworkErrorDetails> reported;
  // The handler is global and writes to the local list above, so the previous one is put back once
  // the job has failed.
  const platform::FrameworkErrorHandler previous = platform::setFrameworkErrorHandler(
      [&](const platform::FrameworkErrorDetails& details) { reported.push_back(details); });
  auto state = makeState();
  state->listFrame();
  runner_.calls[0].done.completeError(std::make_exception_ptr(std::runtime_error("ephemeris out of range")));
  ASSERT_TRUE(runLoopUntil([&] { return !state->running(); }));
  platform::setFrameworkErrorHandler(previous);
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0].library, "orvane_cards");
  EXPECT_EQ(reported[0].context, "computing night deep-sky targets");
  const NightTargetsAnswer* answer = state->listFrame().answer;
  // A failure gives an answer with no targets, not a null one. Null means that nothing has arrived
  // yet.
  ASSERT_NE(answer, nullptr);
  EXPECT_TRUE(answer->targets.empty());
  EXPECT_TRUE(answer->window.moonUpIntervals.empty());
}

TEST_F(NightDeepSkyPageStateTest, APlaceChangeDuringAHorizonFetchFollowsTheLatestPlace) {
  auto state = makeState(true);
  // Starting the state has already asked for the first place's profile.
  ASSERT_EQ(horizon_.calls.size(), 1u);
  EXPECT_EQ(state->horizonKey(), "48.85|2.35");
  // The revision counts changes to the horizon: 1 for the first place, 2 when the move clears the
  // profile, 3 when the new profile arrives.
  EXPECT_EQ(state->horizonRevision(), 1);
  state->listFrame();
  const std::optional<std::string> firstKey = state->lastRequestKey();

  planning_.latitude = 45.5;
  planning_.longitude = 6.1;
  // Changing the planning inputs does not fetch by itself here; the refresh compares the place and
  // asks again.
  state->refreshHorizon();
  ASSERT_EQ(horizon_.calls.size(), 2u);
  EXPECT_EQ(state->horizonRevision(), 2);
  state->refreshHorizon();  // same place: no second fetch
  EXPECT_EQ(horizon_.calls.size(), 2u);

  state->listFrame();
  const std::optional<std::string> clearedKey = state->lastRequestKey();
  EXPECT_NE(clearedKey, firstKey);

  // The earlier place's profile comes back late, then the new place's: only
  // the latter is kept.
  horizon_.calls[0].done.complete(std::vector<double>(360, 9.0));
  horizon_.calls[1].done.complete(std::vector<double>(360, 3.0));
  // If the late profile for the earlier place were accepted, it would raise the revision too, and
  // the profile checked next could be the wrong one.
  ASSERT_TRUE(runLoopUntil([&] { return state->horizonRevision() == 3; }));
  EXPECT_EQ(state->horizonProfile(), std::vector<double>(360, 3.0));
  state->listFrame();
  // The profile is part of the request key, so its arrival alone calls for a new ranking.
  EXPECT_NE(state->lastRequestKey(), clearedKey);
  // The first job still runs; the newest request waits with the new profile.
  runner_.finish(0, {});
  // Three requests were made but only two jobs run: the middle one, without a profile, was
  // replaced while it waited.
  ASSERT_TRUE(runLoopUntil([&] { return runner_.calls.size() == 2; }));
  EXPECT_EQ(runner_.calls[1].job.horizonProfile, std::vector<double>(360, 3.0));
  EXPECT_DOUBLE_EQ(runner_.calls[1].job.latitude, 45.5);
}

TEST_F(NightDeepSkyPageStateTest, OneRowExpandsAtATime) {
  auto state = makeState();
  state->toggleExpanded("NGC1976");
  EXPECT_EQ(state->expandedObjectId(), "NGC1976");
  state->toggleExpanded("NGC1976");
  EXPECT_FALSE(state->expandedObjectId());
  // The row is open again here, so the next toggle has to close it and open the other in one step.
  state->toggleExpanded("NGC1976");
  state->toggleExpanded("NGC1499");
  EXPECT_EQ(state->expandedObjectId(), "NGC1499");
}

TEST_F(NightDeepSkyPageStateTest, ATappedTargetBecomesTheNightSelectionOnlyOnTheDesktopWorkspace) {
  NightTargetResult target;
  target.object = nebula("NGC1976", 83.82, -5.39, 4);
  target.best.timeMs = parisMs(2026, 1, 18, 23);

  auto elsewhere = makeState();
  // The workspace is not active yet, so the tap must leave both the shared selection and the slots
  // untouched.
  elsewhere->selectTarget(target);
  EXPECT_FALSE(selectedDeepSkyObject().value());
  EXPECT_FALSE(AstroTargetSlots::instance().flags().deepSkyShown);

  workspaceActive_ = true;
  auto desktop = makeState();
  desktop->selectTarget(target);
  ASSERT_TRUE(selectedDeepSkyObject().value());
  EXPECT_EQ(selectedDeepSkyObject().value()->id, "NGC1976");
  const AstroTargetFlags flags = AstroTargetSlots::instance().flags();
  EXPECT_TRUE(flags.deepSkyShown);
  EXPECT_EQ(flags.deepSkyListMode, "night");
  // The flags set by the tap are what lead the panel to the night view, so the two are checked
  // together.
  EXPECT_EQ(chooseAstroTargetPanelView(flags), AstroTargetPanelView::nightDeepSky);
  EXPECT_FALSE(desktop->showSelectedTarget()) << "the list page stays the list";
}

TEST_F(NightDeepSkyPageStateTest, OpensInSelectedTargetModeOnlyForANightSelectionOnTheWorkspace) {
  struct Case {
    std::string_view source;
    bool workspace;
    bool selected;
  };
  for (const Case& c : {Case{kDeepSkySourceNight, true, true}, Case{kDeepSkySourceCatalogue, true, false},
                        Case{kDeepSkySourceNight, false, false}}) {
    selectedDeepSkyObject().setValue(std::nullopt);
    AstroTargetSlots::instance().resetForTesting();
    // The selection has to exist before the state is built. The mode is settled on opening, and a
    // later tap does not switch a list page over.
    selectDeepSkyObject(nebula("NGC1499", 60.2, 36.4, 6), c.source);
    workspaceActive_ = c.workspace;
    auto state = makeState();
    EXPECT_EQ(state->showSelectedTarget(), c.selected) << c.source << " " << c.workspace;
    ASSERT_EQ(state->selectedTarget().has_value(), c.selected) << c.source << " " << c.workspace;
    if (c.selected) EXPECT_EQ(state->selectedTarget()->id, "NGC1499");
  }
}

TEST_F(NightDeepSkyPageStateTest, ClosingWhileAJobRunsAppliesNothingAndStartsNoQueuedJob) {
  auto state = makeState();
  state->listFrame();
  state->chooseFaintestMagnitude(11);
  state->listFrame();
  ASSERT_TRUE(state->hasQueuedRequest());
  // Disposing drops the queued request but cannot stop the running job, whose result still arrives
  // afterwards.
  state->dispose();
  EXPECT_FALSE(state->hasQueuedRequest());
  const int rebuildsBefore = rebuilds_;
  runner_.finish(0, {"NGC1976"});
  // The job is seen to end, so the unchanged counts below are not just the result of checking too
  // early.
  ASSERT_TRUE(runLoopUntil([&] { return !state->running(); }));
  EXPECT_EQ(runner_.calls.size(), 1u);
  EXPECT_EQ(rebuilds_, rebuildsBefore);
}

TEST_F(NightDeepSkyPageStateTest, FollowsTheNightSettings) {
  auto state = makeState();
  EXPECT_EQ(state->settings().minTargetAltitude(), 20);
  EXPECT_TRUE(state->settings().includeMoonlit());
  NightDeepSkyPageState::chooseMinTargetAltitude(35);
  common::setEphemerisSetting("moonlightPolicy", 2);  // below the horizon only
  // The state hears of changed settings through the event loop, so the new values are waited for.
  ASSERT_TRUE(runLoopUntil([&] { return state->settings().minTargetAltitude() == 35; }));
  EXPECT_FALSE(state->settings().includeMoonlit());
  EXPECT_EQ(platform::Preferences::instance().getDouble("ephemeris_settings.minTargetAltitude"), 35);
  state->listFrame();
  ASSERT_EQ(runner_.calls.size(), 1u);
  EXPECT_EQ(runner_.calls[0].job.minTargetAltitude, 35);
  // Policy 2 reaches the job as moon time that does not count.
  EXPECT_FALSE(runner_.calls[0].job.moonTimeCounts);
}

TEST_F(NightDeepSkyPageStateTest, RestoresTheStoredFaintestMagnitudeWithinItsRange) {
  struct Case {
    double stored;
    double restored;
  };
  // Stored values are clamped to 5 through 12, so 20 becomes 12 and 3 becomes 5.
  for (const Case& c : {Case{10, 10}, Case{20, 12}, Case{3, 5}}) {
    platform::Preferences::instance().setDouble(kFaintestMagnitudePreference, c.stored);
    auto state = makeState();
    EXPECT_EQ(state->faintestMagnitude(), c.restored) << c.stored;
  }
  // A stored value that is not a number falls back to the default and must not fail.
  platform::Preferences::instance().setString(kFaintestMagnitudePreference, "bright");
  EXPECT_EQ(makeState()->faintestMagnitude(), 8);
}

TEST_F(NightDeepSkyPageStateTest, ACatalogueThatFailsToLoadLeavesTheFailedPhase) {
  NightDeepSkyPageServices services;
  services.runJob = runner_.runner();
  services.loadCatalogue = []() -> QCoro::Task<std::shared_ptr<const DeepSkyCatalogue>> {
    throw std::runtime_error("deep-sky catalogue test.json: not JSON");
    // Never reached, but the co_return makes the lambda a coroutine. The exception then travels in
    // the task to whoever awaits it, instead of being thrown by the call itself.
    co_return std::shared_ptr<const DeepSkyCatalogue>();
  };
  services.clock = parisClock();
  services.planning = [this] { return planning_; };
  NightDeepSkyPageState state(std::move(services), [] {});
  state.start();
  // Waits for any phase other than loading, so a wrong outcome fails the next check at once and
  // not by timeout.
  ASSERT_TRUE(runLoopUntil([&] { return state.cataloguePhase() != NightDeepSkyPageState::CataloguePhase::loading; }));
  EXPECT_EQ(state.cataloguePhase(), NightDeepSkyPageState::CataloguePhase::failed);
  EXPECT_EQ(state.listFrame().answer, nullptr);
  EXPECT_TRUE(runner_.calls.empty());
}

}  // namespace
}  // namespace orvane::planning
