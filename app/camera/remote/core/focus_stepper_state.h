#pragma once

#include <optional>
#include <vector>

namespace orvane::camera {

// The focus strip's counters: gestures add signed steps, one camera command
// at a time takes them off in chunks of 7, 3 or 1.
struct FocusStepperState {
  double dragAccumulator = 0;  // logical pixels of drag not yet turned into steps
  int pendingSteps = 0;        // signed steps still to send
  bool busy = false;           // a step command is running
  double phase = 0;            // the strip's animation phase; 2 per gesture step
  int direction = 0;           // sign of the last gesture step (-1, 0, 1)
  bool unavailable = false;    // the camera refused a focus move
  bool errorReported = false;  // a failure was reported since the last success
};

// Drag pixels per gesture step.
inline constexpr double kFocusDragStepPixels = 6;

// The step of a tap at `x` on a strip `width` wide: +1 at or right of the
// middle, -1 left of it; none while the width is unknown or not positive.
std::optional<int> focusTapStep(double x, std::optional<double> width);

// Adds `delta` pixels to the drag and answers the gesture steps it makes:
// one per 6 px gathered, each of weight 7 when |delta| > 6, 3 when
// |delta| > 2, else 1, signed as the drag. The caller adds each step.
std::vector<int> focusDragSteps(FocusStepperState& state, double delta);

// Adds a gesture step: pending steps, direction and phase follow it.
void addFocusGestureStep(FocusStepperState& state, int step);

// A drag ended or was cancelled: the accumulator and direction return to 0.
void endFocusDrag(FocusStepperState& state);

// The chunk size for `pending` steps: 7 from 7, 3 from 3, else 1.
int focusChunkSize(int pending);

// Takes the next signed chunk off the pending steps and marks the state
// busy; none when nothing is pending.
std::optional<int> takeFocusChunk(FocusStepperState& state);

}  // namespace orvane::camera
