#pragma once

#include <string>

#include "aerospace/corridors/core/corridor_altitude_band.h"
#include "common/l10n/app_localizations.h"
#include "common/settings/display_setting_types.h"

namespace orvane::aerospace {

// The map legend's label of a band: its name and its altitude range, in
// thousands of feet under US units, else in kilometres. The numbers are fixed
// per unit system (rounded labels of the bands' bounds), not converted:
// "Cruising Routes (≥ 30 kft)" or "Cruising Routes (≥ 9 km)".
std::string corridorBandLegendLabel(const common::AppLocalizations& messages, CorridorAltitudeBand band,
                                    common::UnitSystem units);
// The same in the user's unit system.
std::string corridorBandLegendLabel(const common::AppLocalizations& messages, CorridorAltitudeBand band);

}  // namespace orvane::aerospace
