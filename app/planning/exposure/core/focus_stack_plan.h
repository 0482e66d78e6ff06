#pragma once

#include <vector>

namespace orvane::planning {

// One frame of a focus bracket; distances in millimetres from the sensor.
struct StackFrame {
  int index = 1;  // 1 for the first frame
  double focusDistance = 0;
  double nearLimit = 0;
  double farLimit = 0;  // may be infinite
};

// The most frames a plan holds.
inline constexpr int kMaxStackFrames = 999;

// The frames of a focus bracket from the nearest point `nearMm` to the
// farthest `farLimitMm` (infinity allowed), for the f-number, the circle of
// confusion and the focal length (mm): each frame's depth of field starts
// where the previous one ends, and the plan ends with the first frame that
// reaches the farthest point or infinity. Empty when the near distance, the
// focal length or the f-number is not above 0, or when the first frame's far
// limit does not exceed its near limit.
std::vector<StackFrame> planFocusStack(double fNumber, double cocMm, double farLimitMm, double focalMm, double nearMm);

// The logarithmic distance axis of the stacking diagram, in metres.
struct StackDiagramRange {
  double lo = 0;
  double hi = 0;
};

// The axis for the near and far points in metres (far infinite for "to infinity").
StackDiagramRange stackDiagramRange(double nearMetres, double farMetres);

// The distance in metres under a pointer at x in a diagram of `width`
// (infinity in the last 2 % of the axis); `currentNear` when the diagram has
// no axis width.
double diagramDistanceAt(double x, double width, StackDiagramRange range, double currentNear);

// What a drag of the near handle to `distance` sets: clamped to 0.05 m and,
// unless the far point is infinite, 0.9 × far.
double nearHandleDistance(double distance, double farMetres);
// What a drag of the far handle to `distance` sets: infinity when it is
// infinite, else at least 1.05 × near.
double farHandleDistance(double distance, double nearMetres);

}  // namespace orvane::planning
