#include "planning/summits/summit_labels.h"

#include <algorithm>

#include "common/l10n/feature_texts.h"

namespace orvane::planning {

std::string summitCountryLabel(const CloudSeaSummit& summit, const common::AppLocalizations& messages) {
  return common::pickByMessageLocale(messages, summit.countryEn, summit.countryZh);
}

std::string summitRegionLabel(const CloudSeaSummit& summit, const common::AppLocalizations& messages) {
  return common::pickByMessageLocale(messages, summit.regionEn, summit.regionZh);
}

std::string summitNameLabel(const CloudSeaSummit& summit, const common::AppLocalizations& messages) {
  return common::pickByMessageLocale(messages, summit.nameEn, summit.nameZh);
}

std::vector<std::string> preferredCountriesFirst(std::vector<std::string> englishCountries,
                                                 const common::AppLocalizations& messages) {
  const std::string preferred = common::preferredCountryName(messages);
  std::stable_partition(englishCountries.begin(), englishCountries.end(),
                        [&](const std::string& country) { return country.find(preferred) != std::string::npos; });
  return englishCountries;
}

}  // namespace orvane::planning
