#pragma once

#include <string>
#include <vector>

#include "base/date_time.h"
#include "base/duration.h"

namespace orvane::aerospace {

// The pass a capture belongs to: the start of its visible part and the
// object's name. Two keys are the same pass when their key texts are equal.
struct PassShootKey {
  base::DateTime start{};  // UTC
  std::string objectName;

  // The name, "|" and the start in whole milliseconds since the epoch.
  std::string keyText() const;
  friend bool operator==(const PassShootKey& a, const PassShootKey& b) { return a.keyText() == b.keyText(); }
};

// One exposure held open from `start` to `end` (UTC).
struct PassShotFrame {
  base::DateTime start{};
  base::DateTime end{};
  friend bool operator==(const PassShotFrame&, const PassShotFrame&) = default;
};

// The frames a pass window is cut into, in time order, and the frame length
// the plan was built with.
struct StationPassShotPlan {
  std::vector<PassShotFrame> frames;
  base::Duration frameLength{};
};

// The gap between one frame's end and the next frame's start, so the camera
// can store the frame and open the shutter again.
inline constexpr base::Duration kShotFrameGap = base::Duration::milliseconds(800);

// Cuts the window [windowStart, windowEnd] into frames of `frameLength`: no
// frames for an empty window or a length under 1 ms; one frame over the whole
// window when it is not longer than the length; otherwise ceil(window / length)
// full-length frames 0.8 s apart from the window's start (the last one ends
// after the window).
StationPassShotPlan buildPassShotPlan(base::Duration frameLength, const base::DateTime& windowEnd,
                                      const base::DateTime& windowStart);

// The first frame's start and the last frame's end; the plan must have frames.
base::DateTime firstFrameStart(const StationPassShotPlan& plan);
base::DateTime lastFrameEnd(const StationPassShotPlan& plan);

}  // namespace orvane::aerospace
