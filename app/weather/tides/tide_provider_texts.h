#pragma once

#include <string>

#include "common/l10n/app_localizations.h"
#include "weather/tides/core/tide_provider.h"

namespace orvane::weather {

// The name a stale-data warning gives the service ("NOAA CO-OPS").
std::string tideProviderDisplayName(TideProvider provider);

// The card footer's source: the messages "noaa_tide_attribution" and
// "dfo_tide_attribution" for NOAA and DFO/CHS, the service's name otherwise.
std::string tideSourceAttribution(const common::AppLocalizations& messages, TideProvider provider);

// The picker chip's and the failure line's country ("country_us", "United States").
std::string tideProviderCountryLabel(const common::AppLocalizations& messages, TideProvider provider);

}  // namespace orvane::weather
