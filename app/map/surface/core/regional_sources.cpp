/*
 * Decides from locale names, time zones and coordinates which regional map sources apply. The
 * checks keep no state, and a missing zone simply fails to match.
 */
#include "map/surface/core/regional_sources.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace orvane::map {
std::string localeLanguage(std::string_view localeName) {
  // Without a separator the search returns npos and substr keeps the whole name; "KO_kr" gives
  // "ko".
  std::string language(localeName.substr(0, localeName.find_first_of("-_")));
  std::transform(language.begin(), language.end(), language.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (language == "iw") return "he";
  if (language == "in") return "id";
  if (language == "ji") return "yi";
  if (language == "jw") return "jv";
  return language;
}

bool isKoreaContext(std::string_view appLocale, const std::optional<std::string>& mapPointZone,
                    const std::vector<std::string>& preferredLocales, const std::optional<std::string>& deviceZone) {
  if (deviceZone && (*deviceZone == "Asia/Seoul" || *deviceZone == "ROK" || *deviceZone == "Korea Standard Time")) {
    return true;
  }
  // An empty optional compares unequal to the text, so no separate check is needed.
  if (mapPointZone == "Asia/Seoul") return true;
  if (localeLanguage(appLocale) == "ko") return true;
  return std::any_of(preferredLocales.begin(), preferredLocales.end(),
                     [](const std::string& locale) { return localeLanguage(locale) == "ko"; });
}

bool isIgnRegion(double latitude, double longitude, std::optional<std::string_view> zoneName) {
  // The zone alone suffices; the box serves points whose zone is absent or different.
  if (zoneName == "Europe/Paris") return true;
  return latitude >= 41.3 && latitude <= 43.05 && longitude >= 8.5 && longitude <= 9.6;
}

bool isMainlandChinaZone(std::string_view zoneName) {
  constexpr std::array<std::string_view, 8> kZones{"Asia/Shanghai", "Asia/Chongqing", "Asia/Chungking",
                                                   "Asia/Harbin",   "Asia/Urumqi",    "Asia/Kashgar",
                                                   "PRC",           "China Standard Time"};
  // The match is exact and case-sensitive.
  return std::find(kZones.begin(), kZones.end(), zoneName) != kZones.end();
}

}  // namespace orvane::map
