#pragma once

#include <string>
#include <vector>

#include "common/l10n/app_localizations.h"
#include "planning/summits/core/cloud_sea_summit.h"

namespace orvane::planning {

// A summit's country, region and name in the message locale: the Chinese
// texts for Chinese messages, else the English ones.
std::string summitCountryLabel(const CloudSeaSummit& summit, const common::AppLocalizations& messages);
std::string summitRegionLabel(const CloudSeaSummit& summit, const common::AppLocalizations& messages);
std::string summitNameLabel(const CloudSeaSummit& summit, const common::AppLocalizations& messages);

// The English country names in list order: those that contain the message
// locale's preferred country (preferredCountryName) first, each group in its
// given order.
std::vector<std::string> preferredCountriesFirst(std::vector<std::string> englishCountries,
                                                 const common::AppLocalizations& messages);

}  // namespace orvane::planning
