#pragma once

#include <vector>

#include "base/local_vector.h"

namespace orvane::common::inline sky {

// A meteor streak to draw: its path from the start away from the radiant as
// far as it has been drawn (unit vectors east, north, up), its magnitude, and
// its age against the time it takes to draw and the time it stays (seconds).
struct DrawnMeteorStreak {
  std::vector<base::LocalVector> path;
  double magnitude = 0;
  double age = 0;
  double duration = 0;
  double lifetime = 0;
};

// One frame of the meteor simulation: whether the sky must repaint, the
// streaks (none without a shower), and the counters shown with them (the
// simulation's time scale, meteors shown in accumulation and whether their
// number was capped).
struct MeteorStreakFrame {
  bool repaint = false;
  std::vector<DrawnMeteorStreak> streaks;
  double timeScale = 1;
  int accumulatedShown = 0;
  bool accumulationCapped = false;
};

}  // namespace orvane::common::sky
