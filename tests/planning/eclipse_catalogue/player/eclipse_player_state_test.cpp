/*
 * Drives the player state with a fake planning context and a manually advanced animation clock, so
 * an 18 second replay needs no real waiting. A position from 0 to 1 maps onto the eclipse's span;
 * replay ticks and finished scrubs write the matching planning time, and the fake reports each
 * write back to its listeners just like a change made elsewhere. Horizon lookups stay pending
 * until a test answers them, and the event loop has to run before the state sees the answer.
 */
#include "planning/eclipse_catalogue/player/eclipse_player_state.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <stdexcept>

#include "support/async_test_helpers.h"
#include "planning/eclipse_catalogue/player/eclipse_player_fixtures.h"
#include "platform/ui/manual_animation_clock.h"

namespace orvane::planning {
namespace {

using namespace std::chrono_literals;
using testing::FakePlanning;

class EclipsePlayerStateTest : public ::testing::Test {
 protected:
  std::unique_ptr<EclipsePlayerState> makeState(EclipsePlayerInput input) {
    auto state = std::make_unique<EclipsePlayerState>(std::move(input), planning_.services());
    // Releasing the handle leaves the listener registered, so rebuilds_ keeps counting after this
    // function returns.
    state->addListener([this] { ++rebuilds_; }).release();
    return state;
  }
  // Needs a state whose input has circumstances; otherwise startTime is unset and must not be
  // dereferenced.
  std::int64_t startMs(const EclipsePlayerState& s) const { return s.geometry().startTime->millisecondsSinceEpoch(); }
  std::int64_t spanMs(const EclipsePlayerState& s) const {
    return s.geometry().endTime->millisecondsSinceEpoch() - startMs(s);
  }
  // A share below 0 or above 1 gives a time outside the eclipse, which the tests of following use.
  base::DateTime at(const EclipsePlayerState& s, double share) const {
    return base::DateTime::fromMillisecondsSinceEpoch(
        startMs(s) + static_cast<std::int64_t>(share * static_cast<double>(spanMs(s))), true);
  }

  platform::ui::ManualAnimationClock clock_;
  // The state's service callbacks point into this object. As a fixture member it outlives the
  // states, which are local to the tests.
  FakePlanning planning_;
  int rebuilds_ = 0;
};

TEST_F(EclipsePlayerStateTest, StartsStoppedAtTheBeginningWithFramesAndAHorizonAsk) {
  auto state = makeState(testing::solarInputAt(testing::kDallasLatitude, testing::kDallasLongitude));
  EXPECT_EQ(state->position(), 0.0);
  EXPECT_FALSE(state->playing());
  EXPECT_EQ(state->zoom().value(), 1.0);
  ASSERT_TRUE(state->geometry().solarFrames);
  EXPECT_EQ(state->geometry().solarFrames->size(), 120u);
  // The lookup is started by the constructor, without a call from the test.
  ASSERT_EQ(planning_.horizonAsks.size(), 1u);
  EXPECT_EQ(planning_.horizonAsks[0].latitude, testing::kDallasLatitude);
  EXPECT_EQ(planning_.horizonAsks[0].longitude, testing::kDallasLongitude);
  EXPECT_FALSE(state->horizonLoaded());
  // Opening the player must leave the planning time alone.
  EXPECT_TRUE(planning_.writes.empty());
}

// A running replay moves the planning time at every tick without feedback;
// those writes come back through the planning clock within the dead band, so
// the replay continues to the end in 18 seconds.
TEST_F(EclipsePlayerStateTest, ReplayRunsEighteenSecondsAndMovesThePlanningTime) {
  auto state = makeState(testing::solarInputAt(testing::kDallasLatitude, testing::kDallasLongitude));
  state->togglePlayback();
  EXPECT_TRUE(state->playing());
  clock_.advance(9s);
  // Half of 18 seconds is position 0.5; the tolerance of 0.001 is 18 ms of replay.
  EXPECT_NEAR(state->position(), 0.5, 0.001);
  EXPECT_TRUE(state->playing());
  // More than 500 writes in 9 seconds means one at least every 18 ms on average, so the time moves
  // with the ticks and not in a few jumps.
  ASSERT_GT(planning_.writes.size(), 500u);
  for (const auto& [time, feedback] : planning_.writes) EXPECT_FALSE(feedback);
  EXPECT_EQ(planning_.writes.back().first, state->playerTimeAt(state->position()));
  const int rebuildsBefore = rebuilds_;
  // The extra 100 ms carry the replay past its end even if the ticks do not fall exactly on 18
  // seconds.
  clock_.advance(9s + 100ms);
  EXPECT_GT(rebuilds_, rebuildsBefore + 500);
  EXPECT_EQ(state->position(), 1.0);
  EXPECT_FALSE(state->playing());
  // A finished replay must not leave a ticker running on the clock.
  EXPECT_FALSE(clock_.hasTickers());
}

TEST_F(EclipsePlayerStateTest, PlayPausesAndPlayAtTheEndStartsAgain) {
  auto state = makeState(testing::solarInputAt(testing::kDallasLatitude, testing::kDallasLongitude));
  state->togglePlayback();
  clock_.advance(3s);
  state->togglePlayback();
  const double paused = state->position();
  EXPECT_FALSE(state->playing());
  clock_.advance(2s);
  EXPECT_EQ(state->position(), paused);
  // Resuming takes the remaining share of the 18 seconds.
  state->togglePlayback();
  // About 3 of the 18 seconds are used up, so 15 remain. Just before that the replay still runs,
  // and 100 ms later it has ended; a resume that took a full 18 seconds would still be short of 1.
  clock_.advance(15s - 16ms);
  EXPECT_TRUE(state->playing());
  clock_.advance(100ms);
  EXPECT_EQ(state->position(), 1.0);
  state->togglePlayback();
  EXPECT_TRUE(state->playing());
  EXPECT_LT(state->position(), 0.01);
  clock_.advance(1s);
  EXPECT_NEAR(state->position(), 1.0 / 18, 0.002);
}

TEST_F(EclipsePlayerStateTest, ScrubbingStopsPlaybackAndTheReleaseSetsThePlanningTimeOnce) {
  auto state = makeState(testing::solarInputAt(testing::kDallasLatitude, testing::kDallasLongitude));
  state->togglePlayback();
  clock_.advance(2s);
  // Drops the writes made by the replay, so the counts below belong to scrubbing alone.
  planning_.writes.clear();
  state->scrubTo(0.3);
  EXPECT_FALSE(state->playing());
  EXPECT_EQ(state->position(), 0.3);
  state->scrubTo(1.7);
  EXPECT_EQ(state->position(), 1.0);
  state->scrubTo(-0.2);
  EXPECT_EQ(state->position(), 0.0);
  EXPECT_TRUE(planning_.writes.empty());
  // With the position at 0, a replay that was still running would show here.
  clock_.advance(1s);
  EXPECT_EQ(state->position(), 0.0);
  // Only the release writes, and it asks for feedback, unlike the replay's ticks.
  state->finishScrub(0.25);
  ASSERT_EQ(planning_.writes.size(), 1u);
  EXPECT_EQ(planning_.writes[0].first, state->playerTimeAt(0.25));
  EXPECT_TRUE(planning_.writes[0].second);
  EXPECT_EQ(state->position(), 0.25);
  // Writes the current position's time once more, without any scrub.
  state->applyPlayerTime();
  ASSERT_EQ(planning_.writes.size(), 2u);
  EXPECT_TRUE(planning_.writes[1].second);
}

// The player follows changes of the planning time made elsewhere when they
// move it by at least 0.0005 of the eclipse's span.
TEST_F(EclipsePlayerStateTest, FollowsOutsidePlanningTimeChangesBeyondTheDeadBand) {
  auto state = makeState(testing::solarInputAt(testing::kDallasLatitude, testing::kDallasLongitude));
  state->scrubTo(0.5);
  struct Case {
    double share;  // of the span from the start
    double expected;
  };
  const Case cases[] = {
      {0.5 + 0.0004, 0.5},        // inside the dead band: kept
      {0.5 - 0.0004, 0.5},
      {0.5 + 0.0006, 0.5006},     // beyond it: followed
      {0.2, 0.2},
      {-0.3, 0.0},                // before first contact
      {1.4, 1.0},                 // after the last contact
  };
  // The rows build on each other, as each starts from the position the last one left. The first
  // two keep 0.5, so the third is 0.0006 away and is followed. For a span of three hours the dead
  // band would be 5.4 seconds. Times outside the span are clamped to its ends.
  for (const Case& c : cases) {
    planning_.moveTo(at(*state, c.share));
    EXPECT_NEAR(state->position(), c.expected, 1e-6) << c.share;
  }
  // Moving it elsewhere stops a running replay.
  state->scrubTo(0.1);
  state->togglePlayback();
  clock_.advance(500ms);
  // The replay is near 0.1 + 0.5 / 18 = 0.128 here, so 0.8 is far outside the dead band that its
  // own writes stay within.
  planning_.moveTo(at(*state, 0.8));
  EXPECT_FALSE(state->playing());
  EXPECT_NEAR(state->position(), 0.8, 1e-6);
  clock_.advance(1s);
  EXPECT_NEAR(state->position(), 0.8, 1e-6);
}

TEST_F(EclipsePlayerStateTest, WithoutThePlanningContextItAnimatesButNeitherWritesNorFollows) {
  // Set before the state is made, because the place is read during construction. The fake still
  // holds Dallas, so (0, 0) shows that it was not asked.
  planning_.contextExists = false;
  auto state = makeState(testing::solarInputAt(testing::kDallasLatitude, testing::kDallasLongitude));
  // The observer is then (0, 0).
  ASSERT_EQ(planning_.horizonAsks.size(), 1u);
  EXPECT_EQ(planning_.horizonAsks[0].latitude, 0.0);
  EXPECT_EQ(planning_.horizonAsks[0].longitude, 0.0);
  state->togglePlayback();
  clock_.advance(2s);
  EXPECT_GT(state->position(), 0.1);
  state->finishScrub(0.4);
  state->applyPlayerTime();
  EXPECT_TRUE(planning_.writes.empty());
  // The fake notifies its listeners as usual, yet the position must stay where the scrub left it.
  planning_.moveTo(at(*state, 0.9));
  EXPECT_EQ(state->position(), 0.4);
}

TEST_F(EclipsePlayerStateTest, PlayerTimeMapsPositionsOntoTheSpanOrThePeak) {
  auto state = makeState(testing::solarInputAt(testing::kDallasLatitude, testing::kDallasLongitude));
  const std::int64_t start = startMs(*state);
  const std::int64_t span = spanMs(*state);
  EXPECT_EQ(state->playerTimeAt(0).millisecondsSinceEpoch(), start);
  EXPECT_EQ(state->playerTimeAt(1).millisecondsSinceEpoch(), start + span);
  // Positions between the ends are rounded to the nearest millisecond.
  EXPECT_EQ(state->playerTimeAt(0.5).millisecondsSinceEpoch(), start + std::llround(span * 0.5));
  EXPECT_TRUE(state->playerTimeAt(0.5).isUtc());
  // Without circumstances every position is the peak.
  EclipsePlayerInput bare{testing::solarEntry2024(), std::nullopt, std::nullopt};
  auto empty = makeState(bare);
  EXPECT_FALSE(empty->geometry().solarFrames || empty->geometry().lunarFrames);
  for (const double p : {0.0, 0.3, 1.0}) EXPECT_EQ(empty->playerTimeAt(p).millisecondsSinceEpoch(), bare.entry.peakMs);
  // followPlanningTime has no span to follow.
  planning_.moveTo(base::DateTime::fromMillisecondsSinceEpoch(bare.entry.peakMs + 3600000, true));
  EXPECT_EQ(empty->position(), 0.0);
}

TEST_F(EclipsePlayerStateTest, TheFlatHorizonNoteWaitsForTheLoadToFinish) {
  struct Case {
    std::optional<std::vector<double>> answer;  // none: the lookup fails
    bool unavailable;
  };
  std::vector<double> ridge(360, 0.0);
  // A single bearing above 0 is enough for the outline to count as available.
  ridge[90] = 3.5;
  const Case cases[] = {{std::vector<double>(360, 0.0), true}, {std::nullopt, true}, {ridge, false},
                        {std::vector<double>{}, true}};
  for (const Case& c : cases) {
    // Removes the previous row's ask, already answered, so that index 0 is the one of the state
    // made next.
    planning_.horizonAsks.clear();
    auto state = makeState(testing::solarInputAt(testing::kDallasLatitude, testing::kDallasLongitude));
    // While the lookup is pending the horizon is merely unknown, so the note must not show yet.
    EXPECT_FALSE(state->terrainUnavailable());
    const std::uint64_t generation = state->generation();
    if (c.answer) {
      planning_.horizonAsks[0].answer.complete(*c.answer);
    } else {
      planning_.horizonAsks[0].answer.completeError(std::make_exception_ptr(std::runtime_error("no cells")));
    }
    ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return state->horizonLoaded(); }));
    EXPECT_EQ(state->terrainUnavailable(), c.unavailable);
    // The generation grows when the lookup ends, also after a failure, so a view can tell that the
    // horizon changed.
    EXPECT_GT(state->generation(), generation);
    // A failed lookup leaves an empty horizon; the error does not leave the state.
    EXPECT_EQ(state->horizon(), c.answer.value_or(std::vector<double>{}));
  }
}

// Another eclipse in the same player rewinds, resets the zoom and recomputes;
// the pending answer for the old eclipse is dropped and the new one is used.
TEST_F(EclipsePlayerStateTest, ANewEclipseResetsAndDropsTheOldHorizonAnswer) {
  auto state = makeState(testing::solarInputAt(testing::kDallasLatitude, testing::kDallasLongitude));
  state->scrubTo(0.6);
  state->setZoom(3.0);
  state->setInput(testing::lunarInputAt(testing::kDallasLatitude, testing::kDallasLongitude));
  EXPECT_EQ(state->position(), 0.0);
  EXPECT_EQ(state->zoom().value(), 1.0);
  EXPECT_FALSE(state->geometry().solarFrames);
  ASSERT_TRUE(state->geometry().lunarFrames);
  ASSERT_EQ(planning_.horizonAsks.size(), 2u);
  std::vector<double> old(360, 9.0);
  planning_.horizonAsks[0].answer.complete(old);
  // That something does not happen cannot be waited for, so the loop gets a fixed time in which a
  // stale answer would arrive.
  orvane::testing::runLoopFor(50ms);
  EXPECT_FALSE(state->horizonLoaded());
  std::vector<double> fresh(360, 1.0);
  planning_.horizonAsks[1].answer.complete(fresh);
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return state->horizonLoaded(); }));
  EXPECT_EQ(state->horizon(), fresh);
  // The same eclipse again changes nothing.
  state->scrubTo(0.4);
  // The input is built anew by a second search, so sameness rests on its values and not on the
  // object. The position, the loaded horizon and the number of asks all stay.
  state->setInput(testing::lunarInputAt(testing::kDallasLatitude, testing::kDallasLongitude));
  EXPECT_EQ(state->position(), 0.4);
  EXPECT_EQ(planning_.horizonAsks.size(), 2u);
  EXPECT_TRUE(state->horizonLoaded());
}

TEST_F(EclipsePlayerStateTest, AnAnswerAfterThePlayerIsGoneIsDropped) {
  auto state = makeState(testing::solarInputAt(testing::kDallasLatitude, testing::kDallasLongitude));
  state.reset();
  // The lookup is still waiting when the state is destroyed. Its continuation runs after this and
  // must not touch the state; the test passes if the loop gets through without a crash.
  planning_.horizonAsks[0].answer.complete(std::vector<double>(360, 2.0));
  orvane::testing::runLoopFor(50ms);
  SUCCEED();
}

TEST_F(EclipsePlayerStateTest, ZoomStaysBetweenHalfAndSixTimes) {
  auto state = makeState(testing::solarInputAt(testing::kDallasLatitude, testing::kDallasLongitude));
  // Values outside the range go to the nearer limit, 0.1 to 0.5 and 9 to 6, while the limits
  // themselves pass unchanged.
  const std::pair<double, double> cases[] = {{0.1, 0.5}, {0.5, 0.5}, {2.5, 2.5}, {6.0, 6.0}, {9.0, 6.0}};
  for (const auto& [asked, expected] : cases) {
    state->setZoom(asked);
    EXPECT_EQ(state->zoom().value(), expected) << asked;
  }
}

TEST(EclipsePlayerKey, JoinsThePeakAndThePlaceWithThreeDecimals) {
  const planning::EclipseEntry entry{astro::EclipseFamily::solar, astro::EclipseKind::Total, 1, 1712600000000};
  // The coordinates are rounded, not cut: 32.77671 becomes 32.777. Places that agree in three
  // decimals, about 100 m in latitude, share a key.
  EXPECT_EQ(eclipsePlayerKey(entry, 32.77671, -96.797), "1712600000000_32.777_-96.797");
  EXPECT_EQ(eclipsePlayerKey({astro::EclipseFamily::lunar, astro::EclipseKind::Partial, 0, -5}, 0, 0.0004),
            "-5_0.000_0.000");
}

}  // namespace
}  // namespace orvane::planning
