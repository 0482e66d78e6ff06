/*
 * Cuts a pass window into exposures with a pause between them, and builds the text key that
 * identifies a pass. A plan can come back without frames, and firstFrameStart and lastFrameEnd
 * read the list unchecked, so test for frames before calling them.
 */
#include "aerospace/station_transits/core/pass_shot_plan.h"

#include <cmath>

namespace orvane::aerospace {

std::string PassShootKey::keyText() const { return objectName + "|" + std::to_string(start.millisecondsSinceEpoch()); }

StationPassShotPlan buildPassShotPlan(base::Duration frameLength, const base::DateTime& windowEnd,
                                      const base::DateTime& windowStart) {
  StationPassShotPlan plan{.frames = {}, .frameLength = frameLength};
  const double window = static_cast<double>(windowEnd.difference(windowStart).inMilliseconds()) / 1000.0;
  if (window <= 0 || frameLength.inMicroseconds() < 1000) return plan;
  const double length = static_cast<double>(frameLength.inMicroseconds()) / 1e6;
  if (window <= length) {
    plan.frames.push_back({windowStart, windowEnd});
    return plan;
  }
  // The count leaves the gaps out: a 100 s window with 30 s frames gives 4 frames, the last
  // running from 92.4 s to 122.4 s.
  const auto count = static_cast<std::int64_t>(std::ceil(window / length));
  base::DateTime start = windowStart;
  for (std::int64_t i = 0; i < count; ++i) {
    const base::DateTime end = start.add(frameLength);
    plan.frames.push_back({start, end});
    start = end.add(kShotFrameGap);
  }
  return plan;
}

base::DateTime firstFrameStart(const StationPassShotPlan& plan) { return plan.frames.front().start; }
base::DateTime lastFrameEnd(const StationPassShotPlan& plan) { return plan.frames.back().end; }

}  // namespace orvane::aerospace
