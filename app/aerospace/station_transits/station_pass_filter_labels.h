#pragma once

#include <set>
#include <string>

#include "aerospace/station_transits/station_pass_card_state.h"
#include "common/l10n/app_localizations.h"

namespace orvane::aerospace {

// The label of a time-of-day filter: "All times of day" for all three, else
// the members' labels in filter order joined by " / "; empty for none.
std::string passTimeFilterLabel(const common::AppLocalizations& messages, const std::set<PassTimeOfDay>& filter);

// The label of a pass-height filter: "All pass heights" for all four, the
// count message for three, else the members' labels in filter order joined by
// " / "; empty for none.
std::string passAltitudeFilterLabel(const common::AppLocalizations& messages,
                                    const std::set<PassAltitudeBand>& filter);

// The label of one time of day and of one height class.
std::string passTimeOfDayLabel(const common::AppLocalizations& messages, PassTimeOfDay timeOfDay);
std::string passAltitudeClassLabel(const common::AppLocalizations& messages, PassAltitudeBand altitudeClass);

}  // namespace orvane::aerospace
