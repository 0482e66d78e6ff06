#pragma once

#include <optional>
#include <set>

#include "common/context/sky_body_positions.h"

namespace orvane::home {

// The Moon phases that a search keeps, from the positions 0…7 chosen on the
// search page (New, WaxingCrescent, FirstQuarter, WaxingGibbous, Full,
// WaningGibbous, LastQuarter, WaningCrescent); none (no filter) when nothing
// is chosen. Throws std::out_of_range for a position outside 0…7.
std::optional<std::set<common::MoonPhase>> moonPhasesFromSelection(const std::optional<std::set<int>>& phases);

}  // namespace orvane::home
