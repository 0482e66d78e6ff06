/*
 * Turns taps and drags on the focus strip into signed steps and hands them out as camera-sized
 * chunks. A drag yields steps, the caller adds each to the pending count, and chunks are then
 * taken from that count.
 */
#include "camera/remote/core/focus_stepper_state.h"

#include <cmath>
#include <cstdlib>

namespace orvane::camera {

namespace {

int signOf(double value) { return value > 0 ? 1 : (value < 0 ? -1 : 0); }

}  // namespace

std::optional<int> focusTapStep(double x, std::optional<double> width) {
  if (!width || *width <= 0) return std::nullopt;
  return x >= *width / 2 ? 1 : -1;
}

std::vector<int> focusDragSteps(FocusStepperState& state, double delta) {
  state.dragAccumulator += delta;
  const double speed = std::abs(delta);
  // The weight depends on this movement alone, while the step count uses the gathered total. A
  // first delta of 13 gives two steps of 7 and leaves 1 pixel for the next call.
  const int weight = speed > 6 ? 7 : (speed > 2 ? 3 : 1);
  std::vector<int> steps;
  while (std::abs(state.dragAccumulator) >= kFocusDragStepPixels) {
    const int sign = signOf(state.dragAccumulator);
    state.dragAccumulator -= kFocusDragStepPixels * sign;
    steps.push_back(weight * sign);
  }
  return steps;
}

void addFocusGestureStep(FocusStepperState& state, int step) {
  state.pendingSteps += step;
  const int sign = signOf(step);
  state.direction = sign;
  state.phase += 2.0 * sign;
}

void endFocusDrag(FocusStepperState& state) {
  // Pending steps are kept, so moves already gathered can still be sent.
  state.dragAccumulator = 0;
  state.direction = 0;
}

int focusChunkSize(int pending) {
  const int size = std::abs(pending);
  return size >= 7 ? 7 : (size >= 3 ? 3 : 1);
}

std::optional<int> takeFocusChunk(FocusStepperState& state) {
  if (state.pendingSteps == 0) return std::nullopt;
  const int dir = state.pendingSteps > 0 ? 1 : -1;
  const int chunk = dir * focusChunkSize(state.pendingSteps);
  state.pendingSteps -= chunk;
  // Nothing here tests or clears this flag; that is left to the caller. Twelve pending steps go
  // out as 7, 3, 1 and 1.
  state.busy = true;
  return chunk;
}

}  // namespace orvane::camera
