#pragma once

#include <string>

#include "aerospace/corridors/core/transit_site_search.h"
#include "common/l10n/app_localizations.h"

namespace orvane::aerospace {

// The label of a photography goal: "More Sun/Moon Transits", "Head-On
// Transit", "Turning Transit", "Two Aircraft in One Frame".
std::string transitSiteGoalLabel(const common::AppLocalizations& messages, TransitSiteGoal goal);

}  // namespace orvane::aerospace
