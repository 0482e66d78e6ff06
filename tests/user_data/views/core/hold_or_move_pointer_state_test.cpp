/*
 * Checks when a pressed pointer turns into a drag: either it moves beyond the slop or a delay
 * passes. Whichever comes first ends the wait, and the state then claims the pointer unless it
 * already holds a starter. The start itself needs both the end of the wait and a starter handed
 * over through accepted().
 */
#include "user_data/views/core/hold_or_move_pointer_state.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace orvane::user_data {
namespace {

// A state whose claims are accepted at once, as the tab's recognizer does.
struct Harness {
  std::vector<std::pair<double, double>> starts{};
  int timerStops = 0;
  std::unique_ptr<HoldOrMovePointerState> state;

  // The callbacks capture this, so a Harness must stay where it was built.
  Harness() {
    state = std::make_unique<HoldOrMovePointerState>(
        10, 20, [this] { state->accepted([this](double x, double y) { starts.emplace_back(x, y); }); },
        [this] { ++timerStops; });
  }
};

TEST(HoldOrMovePointerStateTest, AMoveBeyondTheSlopStartsAtOnceFromWhereThePointerWentDown) {
  Harness h;
  // From (10, 20) this is 7.9 across and 2 up, a straight distance of about 8.15, and still no
  // start. The next move, 8.1 across, does start.
  h.state->pointerMoved(17.9, 18);
  EXPECT_TRUE(h.starts.empty());
  EXPECT_FALSE(h.state->delayPassed());
  h.state->pointerMoved(18.1, 18);
  EXPECT_EQ(h.starts, (std::vector<std::pair<double, double>>{{10, 20}}));
  EXPECT_TRUE(h.state->started());
  EXPECT_EQ(h.timerStops, 1);
  EXPECT_FALSE(h.state->timerRunning());
  h.state->pointerMoved(40, 18);
  h.state->timerFired();
  EXPECT_EQ(h.starts.size(), 1u);  // one start per pointer
}

TEST(HoldOrMovePointerStateTest, HoldingStillForTheDelayStartsWithoutMovement) {
  Harness h;
  h.state->timerFired();
  EXPECT_EQ(h.starts.size(), 1u);
  EXPECT_EQ(h.timerStops, 0);  // it fired; nothing to stop
  EXPECT_FALSE(h.state->timerRunning());
}

TEST(HoldOrMovePointerStateTest, AStartNeedsTheWaitToEndAndAStarter) {
  int claims = 0;
  std::vector<std::pair<double, double>> starts;
  HoldOrMovePointerState state(1, 2, [&claims] { ++claims; }, {});
  state.accepted([&starts](double x, double y) { starts.emplace_back(x, y); });
  EXPECT_TRUE(starts.empty());  // accepted before the wait ended
  state.timerFired();
  EXPECT_EQ(claims, 0);  // it had a starter: no claim needed
  EXPECT_EQ(starts.size(), 1u);

  HoldOrMovePointerState unclaimed(1, 2, [&claims] { ++claims; }, {});
  // Without a starter the end of the delay makes a claim, and the start stays pending until that
  // claim is accepted.
  unclaimed.timerFired();
  EXPECT_EQ(claims, 1);
  EXPECT_TRUE(unclaimed.delayPassed());
  EXPECT_FALSE(unclaimed.started());
}

}  // namespace
}  // namespace orvane::user_data
