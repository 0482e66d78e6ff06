/*
 * Checks how taps and drags on the focus strip become steps for the lens, and how a focus distance
 * is written. Gestures add signed steps to pendingSteps in a FocusStepperState, and takeFocusChunk
 * removes them again in sizes the drain can send. focusDragSteps keeps leftover pixels in the same
 * state between updates, so the order of the calls matters. focusReadout stands apart and formats
 * a distance or a position without any state.
 */
#include "camera/remote/core/focus_stepper_state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "camera/remote/core/focus_readout.h"

namespace orvane::camera {
namespace {

// Every chunk the drain would send for `pending` steps, in order.
std::vector<int> drained(int pending) {
  // Taking the first chunk sets busy, yet the loop goes on taking, so takeFocusChunk itself does
  // not wait for busy to clear.
  FocusStepperState state;
  state.pendingSteps = pending;
  std::vector<int> chunks;
  while (const auto chunk = takeFocusChunk(state)) chunks.push_back(*chunk);
  // The chunks must use up the whole count, with no remainder left behind in either direction.
  EXPECT_EQ(state.pendingSteps, 0);
  return chunks;
}

TEST(FocusStepperState, PendingStepsDrainInChunksOfSevenThreeAndOne) {
  // The largest chunk that fits goes first and keeps the sign of the count: 13 gives 7, 3, 3 and
  // -9 gives -7, -1, -1.
  const struct {
    int pending;
    std::vector<int> chunks;
  } cases[] = {
      {0, {}},      {1, {1}},        {2, {1, 1}},     {3, {3}},   {4, {3, 1}},    {6, {3, 3}},     {7, {7}},
      {10, {7, 3}}, {13, {7, 3, 3}}, {15, {7, 7, 1}}, {-1, {-1}}, {-4, {-3, -1}}, {-10, {-7, -3}}, {-9, {-7, -1, -1}},
  };
  for (const auto& c : cases) EXPECT_EQ(drained(c.pending), c.chunks) << c.pending;
}

TEST(FocusStepperState, TakingAChunkMarksBusyAndNothingPendingTakesNothing) {
  FocusStepperState state;
  // An empty take must leave busy false, as there is nothing under way that could clear it later.
  EXPECT_FALSE(takeFocusChunk(state));
  EXPECT_FALSE(state.busy);
  state.pendingSteps = 2;
  EXPECT_EQ(takeFocusChunk(state), 1);
  EXPECT_TRUE(state.busy);
  EXPECT_EQ(state.pendingSteps, 1);
}

TEST(FocusStepperState, ATapCountsBySideOfTheMiddle) {
  // The exact middle counts as the right side, so 100 of 200 steps forward. A width that is
  // absent, zero or negative has no middle, and the tap is ignored.
  const struct {
    double x;
    std::optional<double> width;
    std::optional<int> step;
  } cases[] = {
      {100, 200, 1}, {99.9, 200, -1},       {0, 200, -1},           {200, 200, 1},
      {150, 200, 1}, {10, 0, std::nullopt}, {10, -5, std::nullopt}, {10, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(focusTapStep(c.x, c.width), c.step) << c.x << " of " << c.width.value_or(-1);
}

TEST(FocusStepperState, DragUpdatesTurnEverySixPixelsIntoAStepWeightedByTheirSpeed) {
  // The size of a single update sets the weight: above 6 px it is 7, above 2 px it is 3, otherwise
  // 1. The distance is gathered across updates, so 3 and 3 reach 6 px and give one step of 3.
  // Pixels left over keep their sign: -13 gives two steps and leaves -1.
  const struct {
    std::vector<double> deltas;
    std::vector<int> steps;
    double left;
  } cases[] = {
      {{13}, {7, 7}, 1},      // fast: two steps of 7, 1 px left
      {{6.5}, {7}, 0.5},      // just over 6 px in one update is fast
      {{6}, {3}, 0},          // exactly 6 px is medium
      {{3, 3}, {3}, 0},       // medium updates
      {{2, 2, 2}, {1}, 0},    // slow: 2 px is not above 2
      {{2.5, 2.5}, {}, 5},    // not yet 6 px
      {{-13}, {-7, -7}, -1},  // the other way
      {{5, -2, -5}, {}, -2},  // a change of direction eats the gathered pixels
      {{1, 1, 1, 1, 1, 1, 1}, {1}, 1},
  };
  for (const auto& c : cases) {
    // A fresh state for each case, but one state across its updates, since the gathered pixels
    // must carry over from one to the next.
    FocusStepperState state;
    std::vector<int> steps;
    for (double delta : c.deltas) {
      for (int step : focusDragSteps(state, delta)) steps.push_back(step);
    }
    EXPECT_EQ(steps, c.steps) << c.deltas.size() << " updates, first " << c.deltas[0];
    EXPECT_DOUBLE_EQ(state.dragAccumulator, c.left);
  }
}

TEST(FocusStepperState, AGestureStepMovesThePendingCountDirectionAndPhase) {
  FocusStepperState state;
  addFocusGestureStep(state, 7);
  addFocusGestureStep(state, 3);
  EXPECT_EQ(state.pendingSteps, 10);
  EXPECT_EQ(state.direction, 1);
  // The phase moves by 2 for a gesture step whatever its weight: steps of 7 and 3 bring it to 4,
  // and the step of -1 takes it back to 2.
  EXPECT_DOUBLE_EQ(state.phase, 4);
  addFocusGestureStep(state, -1);
  EXPECT_EQ(state.pendingSteps, 9);
  EXPECT_EQ(state.direction, -1);
  EXPECT_DOUBLE_EQ(state.phase, 2);
  // Stands in for pixels left from an unfinished step, which must not count towards the next drag.
  state.dragAccumulator = 4;
  endFocusDrag(state);
  EXPECT_EQ(state.direction, 0);
  EXPECT_DOUBLE_EQ(state.dragAccumulator, 0);
  EXPECT_EQ(state.pendingSteps, 9) << "ending a drag keeps what is still to send";
}

TEST(FocusReadout, DistancesInTheDisplayUnitsElseThePosition) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // A distance wins over a position, even when it is infinite. The decimal is chosen from the
  // distance before rounding, so 9990 mm reads "10.0" and 10000 mm reads "10". In feet the limit
  // is 3 m. Infinity and NaN both read "∞" with the unit m, also in US units.
  const struct {
    std::optional<double> mm;
    std::optional<std::int64_t> position;
    bool us;
    std::optional<FocusReadout> readout;
  } cases[] = {
      {2500, std::nullopt, false, FocusReadout{"2.5", "m"}},
      {12000, std::nullopt, false, FocusReadout{"12", "m"}},
      {9990, std::nullopt, false, FocusReadout{"10.0", "m"}},  // below 10 m keeps its decimal
      {10000, std::nullopt, false, FocusReadout{"10", "m"}},
      {2500, std::nullopt, true, FocusReadout{"8.2", "ft"}},  // 2.5 m × 3.28084 = 8.2021 ft
      {3000, std::nullopt, true, FocusReadout{"10", "ft"}},   // 9.84 ft, no decimal from 3 m
      {2999, std::nullopt, true, FocusReadout{"9.8", "ft"}},
      {inf, 40, false, FocusReadout{"∞", "m"}},
      {nan, std::nullopt, true, FocusReadout{"∞", "m"}},
      {std::nullopt, 50, false, FocusReadout{"50", "%"}},
      {std::nullopt, std::nullopt, false, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(focusReadout(c.mm, c.position, c.us), c.readout) << c.mm.value_or(-1) << (c.us ? " US" : " metric");
  }
}

}  // namespace
}  // namespace orvane::camera
