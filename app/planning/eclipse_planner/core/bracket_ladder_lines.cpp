/*
 * Lists a bracket's frames from the shortest shutter to the longest, for a positive step.
 */
#include "planning/eclipse_planner/core/bracket_ladder_lines.h"

#include <algorithm>
#include <cmath>

#include "common/settings/core/exposure_ladders.h"

namespace orvane::planning {

std::vector<BracketLadderFrame> bracketLadderFrames(int count, double step, double centreEv, double referenceShutter,
                                                    std::optional<double> longestUsable) {
  std::vector<BracketLadderFrame> frames;
  // Keeps the ladder symmetric: a count of 4 gives n = 1 and three frames, and 0 gives the centre
  // alone.
  const int n = (std::max(count, 1) - 1) / 2;
  for (int k = -n; k <= n; ++k) {
    const double offset = k * step;
    const double shutter = common::nearestShutterSpeed(std::exp2(offset) * referenceShutter);
    // Tests the snapped speed: a 1 s limit allows up to about 1.12 s.
    const bool over = longestUsable && shutter > *longestUsable * std::exp2(1.0 / 6);
    frames.push_back({k, centreEv - offset, shutter, over, k == 0});
  }
  return frames;
}

}  // namespace orvane::planning
