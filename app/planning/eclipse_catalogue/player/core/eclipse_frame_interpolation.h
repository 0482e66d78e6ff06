#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "planning/eclipse_catalogue/player/core/eclipse_player_frames.h"

namespace orvane::planning {

// The frame a position (0 to 1) falls on: index floor(clamp(x) × (n − 1));
// the only frame of a one-frame list. The list holds at least one frame.
template <typename Frame>
const Frame& frameAtPosition(const std::vector<Frame>& frames, double position) {
  if (frames.size() == 1) return frames.front();
  const double last = static_cast<double>(frames.size() - 1);
  const double index = std::floor(std::clamp(position, 0.0, 1.0) * last);
  return frames[static_cast<std::size_t>(std::clamp(index, 0.0, last))];
}

// a + (b − a) × t the shorter way round (degrees), not wrapped into 0..360:
// 359 to 1 at t = 0.5 gives 360.
double interpolateAngle(double a, double b, double t);

// The frame between the two frames around a position (0 to 1), with the
// earlier frame's time: radii, separation and altitudes linear, azimuths the
// shorter way round. The list holds at least one frame.
SolarEclipseFrame interpolateSolarFrame(const std::vector<SolarEclipseFrame>& frames, double position);

// The same for lunar frames: distances and altitude linear; rotation, shadow
// direction and azimuth the shorter way round.
LunarEclipseFrame interpolateLunarFrame(const std::vector<LunarEclipseFrame>& frames, double position);

}  // namespace orvane::planning
