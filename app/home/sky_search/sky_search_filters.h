#pragma once

#include <optional>
#include <set>

#include "common/context/sky_body_positions.h"
#include "common/sky/sky_time_filters.h"

namespace orvane::home {

// The filters live with the shared sky code, where the landmark shots page
// uses them too.
using common::SkyMoonPhaseFilter;
using common::SkyTimeFilter;
using common::kSkyMoonPhaseFilters;
using common::kSkyTimeFilters;
using common::passesPhaseFilters;
using common::passesTimeFilters;
using common::phaseFilterOfAngle;
using common::skyMoonPhaseFilterName;
using common::skyMoonPhaseFilterNamed;
using common::skyTimeFilterName;
using common::skyTimeFilterNamed;

// The Moon phases of the filters (superMoon counts as Full); none for none or
// an empty selection.
std::optional<std::set<common::MoonPhase>> moonPhasesOfFilters(const std::optional<std::set<SkyMoonPhaseFilter>>& filters);

}  // namespace orvane::home
