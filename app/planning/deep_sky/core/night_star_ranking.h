#pragma once

#include <optional>
#include <string>
#include <vector>

#include "planning/deep_sky/core/night_window.h"
#include "planning/deep_sky/core/sky_target_ranking.h"

namespace orvane::planning {

// A star of the bright-star list as the night ranking reads it.
struct NightStarCandidate {
  std::optional<std::string> name;
  double raHours = 0;
  double decDeg = 0;
  double magnitude = 0;
  double bv = 0;
};

struct RankedNightStar {
  std::string name;
  NightStarCandidate star;
  RankedNightTarget ranking;
};

// The named stars no fainter than `faintestMagnitude` (an unknown magnitude
// is kept) that are usable in the night at the place, best score first;
// equal scores put the brighter star first, then list order; stars without a
// score (unknown magnitude) come last.
std::vector<RankedNightStar> rankStarsTonight(const std::vector<NightStarCandidate>& stars, double faintestMagnitude,
                                              const NightWindow& window, double latitude, double longitude,
                                              const SkyTargetRankingSettings& settings);

// The chosen faintest magnitude: a stored value clamped to 2..4, 2 without one.
double clampedFaintestStarMagnitude(std::optional<double> stored);

}  // namespace orvane::planning
