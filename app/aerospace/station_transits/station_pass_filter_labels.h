#pragma once

#include <set>
#include <string>

#include "aerospace/station_transits/core/pass_altitude_band.h"
#include "aerospace/station_transits/core/pass_time_of_day.h"
#include "aerospace/station_transits/core/station_pass.h"
#include "common/l10n/app_localizations.h"

namespace orvane::aerospace {

// The label of a time-of-day filter: "All times of day" for all three, else
// the members' labels in member order joined by " / "; empty for none.
std::string passTimeFilterLabel(const common::AppLocalizations& messages, const std::set<PassTimeOfDay>& filter);

// The label of a pass-height filter: "All pass heights" for all four, the
// count message for three, else the members' labels in member order joined by
// " / "; empty for none.
std::string passAltitudeFilterLabel(const common::AppLocalizations& messages,
                                    const std::set<PassAltitudeBand>& filter);

// The label of one time of day and of one height band.
std::string passTimeOfDayLabel(const common::AppLocalizations& messages, PassTimeOfDay timeOfDay);
std::string passAltitudeBandLabel(const common::AppLocalizations& messages, PassAltitudeBand band);

// The kind of a pass: its peak's height band with the light of its sky
// ("Very high pass · Nighttime").
std::string passAltitudeClassLabel(const common::AppLocalizations& messages, const StationPass& pass);

}  // namespace orvane::aerospace
