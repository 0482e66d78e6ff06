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

bool compareSummitCountries(const SummitCountryOption& a, const SummitCountryOption& b,
                            const std::string& homeCountry) {
  const bool aHome = a.countryKey == homeCountry;
  const bool bHome = b.countryKey == homeCountry;
  if (aHome != bHome) return aHome;
  return a.displayName < b.displayName;
}

std::vector<SummitCountryOption> summitCountryOptions(const std::vector<CloudSeaSummit>& summits,
                                                      const common::AppLocalizations& messages) {
  std::vector<SummitCountryOption> options;
  for (const CloudSeaSummit& summit : summits) {
    const bool known = std::any_of(options.begin(), options.end(), [&](const SummitCountryOption& option) {
      return option.countryKey == summit.countryEn;
    });
    if (!known) options.push_back({summit.countryEn, summitCountryLabel(summit, messages)});
  }
  const std::string home = common::preferredCountryName(messages);
  std::stable_sort(options.begin(), options.end(), [&](const SummitCountryOption& a, const SummitCountryOption& b) {
    return compareSummitCountries(a, b, home);
  });
  return options;
}

}  // namespace orvane::planning
