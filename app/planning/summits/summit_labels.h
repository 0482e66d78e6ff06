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

// A country of the summit picker: its English name as stored with the
// summits (the filter) and its name in the message locale.
struct SummitCountryOption {
  std::string countryKey;
  std::string displayName;
  friend bool operator==(const SummitCountryOption&, const SummitCountryOption&) = default;
};

// Whether a lists before b: the home country (an English name, as
// preferredCountryName gives it) before any other, else by displayed name.
bool compareSummitCountries(const SummitCountryOption& a, const SummitCountryOption& b,
                            const std::string& homeCountry);

// The countries of the summits, once each, in compareSummitCountries order
// with the message locale's home country.
std::vector<SummitCountryOption> summitCountryOptions(const std::vector<CloudSeaSummit>& summits,
                                                      const common::AppLocalizations& messages);

}  // namespace orvane::planning
