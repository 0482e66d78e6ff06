// The live Moon page's state: the first live snapshot, the landmark choices,
// the time-lapse with its timer and span, and the place and time it follows.
#include "planning/live_moon/live_moon_page_state.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "base/zoned_date_time.h"
#include "common/context/animation_span.h"
#include "common/context/planning_context.h"
#include "platform/core/microtask_queue.h"

namespace orvane::planning {
namespace {

constexpr std::int64_t kHour = 3600000;

const LunarLandmark& landmarkNamed(std::string_view name) {
  for (const LunarLandmark& landmark : lunarLandmarks()) {
    if (landmark.name == name) return landmark;
  }
  // Throwing stops a test with a misspelt name at once, where a null landmark would look like a
  // cleared selection.
  throw std::logic_error("no landmark");
}

// A clock and place the test moves; snapshots are real but counted.
struct Observer {
  // The instant falls on a whole second, which the clock test relies on when it adds 400 ms and
  // stays within the same second.
  std::int64_t now = base::ZonedDateTime::utc(2026, 6, 10, 21).millisecondsSinceEpoch();
  double latitude = 47.4;
  double longitude = 8.5;
  bool context = true;
  bool fail = false;
  int liveBuilds = 0;
  int frameBuilds = 0;
  int shadowLookups = 0;

  // The lambdas keep a pointer to this Observer, so it must outlive the state and must not be
  // moved. Changes to its fields reach the state at its next call, without new services.
  LiveMoonServices services() {
    return {
        .planningContextExists = [this] { return context; },
        .now = [this] { return base::DateTime::fromMillisecondsSinceEpoch(now, true); },
        .latitude = [this] { return latitude; },
        .longitude = [this] { return longitude; },
        .height = [] { return 420.0; },
        .buildSnapshot =
            [this](std::int64_t time, double lat, double lng, double height, const LiveMoonSnapshot* previous) {
              // The throw comes before the counting, so a failed build appears in neither counter.
              if (fail) throw std::runtime_error("Failed to find the next full moon.");
              // A null previous means a full build for the live Moon. A frame hands over an
              // earlier snapshot to copy the slow results from, and so the two counters tell the
              // paths apart.
              ++(previous ? frameBuilds : liveBuilds);
              return buildLiveMoonSnapshot(time, lat, lng, height, previous);
            },
        .vivizShadow =
            [this](const LiveMoonSnapshot&) {
              ++shadowLookups;
              return std::optional(common::VivizShadowOnMoon{0.2, 2.5, 1.4, 33});
            },
    };
  }
};

class LiveMoonPageStateTest : public ::testing::Test {
 protected:
  // The span is shared by the whole process and some tests change it. Without the reset, the
  // time-lapse test, which expects frames from 24 hours back, would depend on the order of the
  // tests.
  void TearDown() override { common::animationSpan().setValue(base::Duration::hours(24)); }

  // The callbacks read and write the fixture's own fields. Each test holds the state in a local
  // variable, so it is gone before the fixture's fields are.
  std::unique_ptr<LiveMoonPageState> makeState() {
    return std::make_unique<LiveMoonPageState>([this] { return shown; }, [this] { ++rebuilds; },
                                               observer.services());
  }

  Observer observer;
  bool shown = true;
  int rebuilds = 0;
};

TEST_F(LiveMoonPageStateTest, StartsWithALiveSnapshotCopernicusAndEveryKind) {
  const auto state = makeState();
  ASSERT_TRUE(state->liveSnapshot().has_value());
  EXPECT_EQ(state->liveSnapshot()->time, observer.now);
  EXPECT_EQ(state->liveSnapshot()->latitude, 47.4);
  EXPECT_EQ(state->lastSecond(), observer.now / 1000);
  EXPECT_EQ(state->selectedLandmark()->name, "Copernicus");
  EXPECT_EQ(state->shownKinds().size(), 3u);
  EXPECT_FALSE(state->playing());
  EXPECT_TRUE(state->frames().empty());
  // Addresses are compared, so the shown snapshot must be the stored one itself and not an equal
  // copy.
  EXPECT_EQ(state->shownSnapshot(), &*state->liveSnapshot());
  EXPECT_EQ(rebuilds, 0) << "the first snapshot is there before the first frame, without a rebuild";
}

TEST_F(LiveMoonPageStateTest, BeforeThePlanningContextTheLiveMoonStandsAtZeroZero) {
  // The observer still answers 47.4 and 8.5, so the zeros show that its place is not used while
  // there is no context.
  observer.context = false;
  const auto state = makeState();
  EXPECT_EQ(state->liveSnapshot()->latitude, 0.0);
  EXPECT_EQ(state->liveSnapshot()->longitude, 0.0);
}

TEST_F(LiveMoonPageStateTest, SwitchingOffTheSelectedKindClearsTheSelectionForGood) {
  const auto state = makeState();
  state->switchKind(LunarLandmarkKind::mare, false);
  EXPECT_EQ(state->selectedLandmark()->name, "Copernicus") << "another kind keeps the selection";
  state->switchKind(LunarLandmarkKind::crater, false);
  EXPECT_EQ(state->selectedLandmark(), nullptr);
  EXPECT_EQ(state->shownKinds(), std::set<LunarLandmarkKind>{LunarLandmarkKind::mountain});
  state->switchKind(LunarLandmarkKind::crater, true);
  EXPECT_EQ(state->selectedLandmark(), nullptr) << "switching the kind on again brings nothing back";
  state->selectLandmark(&landmarkNamed("Mare Imbrium"));
  EXPECT_EQ(state->selectedLandmark()->name, "Mare Imbrium");
  // Three switches and one selection make four changes, each with at least one rebuild; the check
  // leaves room for more.
  EXPECT_GE(rebuilds, 4);
}

TEST_F(LiveMoonPageStateTest, ATimelapsePlaysSeventyTwoFramesAndWrapsToTheFirst) {
  const auto state = makeState();
  state->startLiveMoonTimelapse();
  ASSERT_EQ(state->frames().size(), 72u);
  EXPECT_EQ(state->frames().front(), observer.now - 24 * kHour);
  // 72 frames have 71 gaps: 86,400,000 ms / 71 = 1,216,901.4, cut to whole milliseconds.
  EXPECT_EQ(state->frames()[1] - state->frames()[0], 1'216'901);
  EXPECT_EQ(state->frameIndex(), 0u);
  EXPECT_TRUE(state->playing());
  EXPECT_TRUE(state->timerActive());
  ASSERT_TRUE(state->frameSnapshot().has_value());
  EXPECT_EQ(state->frameSnapshot()->time, state->frames().front());
  EXPECT_EQ(state->shownSnapshot(), &*state->frameSnapshot());
  // A frame copies the live Moon's slow results.
  EXPECT_EQ(state->frameSnapshot()->moonrise, state->liveSnapshot()->moonrise);
  // The one live build is that of the constructor; starting the time-lapse must add none.
  EXPECT_EQ(observer.liveBuilds, 1);

  // Calling tick directly steps the frames without waiting for the timer. From index 0, 71 ticks
  // reach the last frame, 71, and the next one wraps.
  for (int i = 0; i < 71; ++i) state->tick();
  EXPECT_EQ(state->frameIndex(), 71u);
  state->tick();
  EXPECT_EQ(state->frameIndex(), 0u);
  EXPECT_EQ(observer.liveBuilds, 1) << "frames never repeat the slow searches";
}

TEST_F(LiveMoonPageStateTest, StopKeepsTheFrameResumeGoesOnAndResetReturnsToTheLiveMoon) {
  const auto state = makeState();
  state->togglePlaying();  // no frames: starts
  ASSERT_TRUE(state->playing());
  state->tick();
  state->tick();
  // With frames loaded the same toggle pauses: the timer ends, but the frames and the index of 2
  // stay for the resume below.
  state->togglePlaying();
  EXPECT_FALSE(state->playing());
  EXPECT_FALSE(state->timerActive());
  EXPECT_EQ(state->frameIndex(), 2u);
  EXPECT_EQ(state->frameSnapshot()->time, state->frames()[2]);
  state->togglePlaying();
  EXPECT_TRUE(state->playing());
  EXPECT_TRUE(state->timerActive());
  EXPECT_EQ(state->frameIndex(), 2u) << "resume plays on from the shown frame";
  // Unlike a pause, a reset drops the frames as well, so the shown snapshot falls back to the live
  // one.
  state->reset();
  EXPECT_FALSE(state->playing());
  EXPECT_FALSE(state->timerActive());
  EXPECT_TRUE(state->frames().empty());
  EXPECT_FALSE(state->frameSnapshot().has_value());
  EXPECT_EQ(state->shownSnapshot(), &*state->liveSnapshot());
}

TEST_F(LiveMoonPageStateTest, ANewSpanRestartsALoadedTimelapseFromFrameZero) {
  const auto state = makeState();
  common::animationSpan().setValue(base::Duration::hours(8));
  EXPECT_TRUE(state->frames().empty()) << "without a time-lapse a new span does nothing";

  state->startLiveMoonTimelapse();
  state->tick();
  state->stop();
  // The clock moves between the two starts, so the first frame can only match if the new frames
  // are counted back from the present time and not from the earlier start.
  observer.now += 5000;
  common::animationSpan().setValue(base::Duration::days(2));
  ASSERT_EQ(state->frames().size(), 72u);
  EXPECT_EQ(state->frames().front(), observer.now - 48 * kHour);
  EXPECT_EQ(state->frameIndex(), 0u);
  EXPECT_TRUE(state->playing()) << "a stopped time-lapse plays again with the new span";

  // Were the hidden page to react, its first frame would move from 48 to 168 hours back.
  shown = false;
  common::animationSpan().setValue(base::Duration::days(7));
  EXPECT_EQ(state->frames().front(), observer.now - 48 * kHour) << "a page not shown keeps its frames";
}

TEST_F(LiveMoonPageStateTest, TicksOfAPageNotShownDoNothing) {
  const auto state = makeState();
  state->startLiveMoonTimelapse();
  shown = false;
  state->tick();
  EXPECT_EQ(state->frameIndex(), 0u);
}

TEST_F(LiveMoonPageStateTest, MovingThePlaceRecomputesTheLiveMoonAndTheShownFrame) {
  const auto state = makeState();
  state->startLiveMoonTimelapse();
  state->tick();
  // The observer moves before the place is set, because setting it makes the state recompute at
  // once and ask the services for the position.
  observer.latitude = -33.9;
  observer.longitude = 18.4;
  common::PlanningContext::instance().place().setValue(common::GeoPoint{-33.9, 18.4});
  EXPECT_EQ(state->liveSnapshot()->latitude, -33.9);
  EXPECT_EQ(state->frameSnapshot()->latitude, -33.9);
  // The frame is rebuilt for the new place but keeps its instant and its index of 1.
  EXPECT_EQ(state->frameSnapshot()->time, state->frames()[1]);
  // The context is one shared instance, so the place is cleared again for the tests that follow.
  common::PlanningContext::instance().place().setValue(std::nullopt);
}

TEST_F(LiveMoonPageStateTest, APlanningTimeRefreshesOnlyWhenTheWholeSecondMoves) {
  const auto state = makeState();
  const int before = observer.liveBuilds;
  observer.now += 400;  // the same second
  common::PlanningContext::instance().clock().notifyChanged();
  // A clock change is handled through the microtask queue. Draining it here ensures that the
  // unchanged count means no refresh, and not one still waiting.
  platform::drainMicrotasks();
  EXPECT_EQ(observer.liveBuilds, before);
  // The clock now stands 1,400 ms after the start, which is the next whole second, so exactly one
  // live build follows.
  observer.now += 1000;
  common::PlanningContext::instance().clock().notifyChanged();
  platform::drainMicrotasks();
  EXPECT_EQ(observer.liveBuilds, before + 1);
  EXPECT_EQ(state->lastSecond(), observer.now / 1000);
}

TEST_F(LiveMoonPageStateTest, AnEngineFailureIsKeptAsTheReasonAndTheLastMoonStays) {
  const auto state = makeState();
  const std::int64_t shownTime = state->liveSnapshot()->time;
  observer.fail = true;
  // The clock moves on so that a replaced snapshot would show a different time from the one kept.
  observer.now += 60000;
  state->refreshLiveMoonSnapshot();
  ASSERT_TRUE(state->failure().has_value());
  EXPECT_EQ(*state->failure(), "Failed to find the next full moon.");
  EXPECT_EQ(state->liveSnapshot()->time, shownTime);
  observer.fail = false;
  // A successful refresh must also clear the old reason, or the page would go on reporting it.
  state->refreshLiveMoonSnapshot();
  EXPECT_FALSE(state->failure().has_value());
}

TEST_F(LiveMoonPageStateTest, TheZuzursShadowIsLookedUpOnlyAboveNinetyThreePercentLitAndOncePerInstant) {
  const auto state = makeState();
  LiveMoonSnapshot moon = *state->liveSnapshot();
  // The limit itself is excluded: 0.93 asks for no lookup, while 0.931 does.
  moon.litFraction = 0.93;
  EXPECT_FALSE(state->vivizShadowOf(moon).has_value());
  EXPECT_EQ(observer.shadowLookups, 0);
  moon.litFraction = 0.931;
  ASSERT_TRUE(state->vivizShadowOf(moon).has_value());
  // Asking again for the same instant must be answered from the stored result, so the count stays
  // at 1 until the time changes.
  EXPECT_EQ(state->vivizShadowOf(moon)->rotation, 33);
  EXPECT_EQ(observer.shadowLookups, 1);
  moon.time += 1000;
  state->vivizShadowOf(moon);
  EXPECT_EQ(observer.shadowLookups, 2);
}

TEST_F(LiveMoonPageStateTest, WithoutAnySnapshotTheShownMoonIsNone) {
  // Set before the state exists, because the constructor builds the first snapshot. The exception
  // must not escape it but end up as the failure.
  observer.fail = true;
  const auto state = makeState();
  EXPECT_FALSE(state->liveSnapshot().has_value());
  EXPECT_EQ(state->shownSnapshot(), nullptr);
  EXPECT_TRUE(state->failure().has_value());
}

}  // namespace
}  // namespace orvane::planning
