#pragma once

#include <string>
#include <vector>

#include "common/sky/core/constellation_table.h"
#include "planning/deep_sky/core/night_window.h"
#include "planning/deep_sky/core/sky_target_ranking.h"

namespace orvane::planning {

// A constellation usable in the night with its ranking.
struct RankedConstellation {
  common::ConstellationEntry entry;
  RankedNightTarget ranking;
};

// The constellations of the table usable in the night at the place, best
// score first; equal scores brightest first, then in table order.
std::vector<RankedConstellation> rankConstellationsTonight(const common::ConstellationTable& table,
                                                           const NightWindow& window, double latitude, double longitude,
                                                           const SkyTargetRankingSettings& settings);

// The names of `names`, trimmed, that differ (ignoring case) from the title
// and from each other, in order and in their trimmed spelling; empty names
// are left out.
std::vector<std::string> uniqueAliases(const std::string& title, const std::vector<std::string>& names);

}  // namespace orvane::planning
