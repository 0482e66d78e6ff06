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

}  // namespace orvane::planning
