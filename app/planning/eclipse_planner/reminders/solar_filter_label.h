#pragma once

#include <string>

#include "common/l10n/app_localizations.h"
#include "planning/exposure/core/exposure_ladders.h"

namespace orvane::planning {

// The name of a solar filter in the filter picker and on the exposure card:
// "<n>-stop" for the filters with a stop number, the film and solar filter
// names for the rest ("solar" and "baader_visual" share their stops but not
// their names), and the stops written trimmed before "-stop" for any other.
std::string solarFilterLabel(const common::AppLocalizations& messages, const ExposureFilter& filter);

}  // namespace orvane::planning
