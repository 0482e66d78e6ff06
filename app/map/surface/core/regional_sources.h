#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::map {

// Where the user or the map stands, as far as the regional map engines and
// tile sources care.

// The language of a locale name: lower case, cut at the first "-" or "_",
// with the deprecated codes of the platform replaced ("iw" he, "in" id,
// "ji" yi, "jw" jv).
std::string localeLanguage(std::string_view localeName);

// Whether the user is likely in Korea or reads Korean, so that the Korean
// map engine is offered: the device's zone is "Asia/Seoul", "ROK" or the
// Windows "Korea Standard Time"; the zone at the map point is "Asia/Seoul";
// the application's locale or one of the platform's preferred locales has
// the language "ko".
bool isKoreaContext(std::string_view appLocale, const std::optional<std::string>& mapPointZone,
                    const std::vector<std::string>& preferredLocales, const std::optional<std::string>& deviceZone);

// Whether the French national imagery is worth offering at a map point: the
// zone there is "Europe/Paris", or the point lies in Corsica's box
// (latitudes 41.3 to 43.05, longitudes 8.5 to 9.6, bounds included).
bool isIgnRegion(double latitude, double longitude, std::optional<std::string_view> zoneName);

// Whether a device zone name is one of mainland China's ("Asia/Shanghai",
// its older aliases, "PRC" and the Windows "China Standard Time").
bool isMainlandChinaZone(std::string_view zoneName);

}  // namespace orvane::map
