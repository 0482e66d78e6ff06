/*
 * Guesses the region from a time-zone name and reduces a locale tag to its language, using fixed
 * tables and no state. The two results meet in showsChinaRegionProviders(), where the caller
 * passes the region flag in.
 */
#include "map/engines/providers/core/provider_region.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace orvane::map {
namespace {

// Only these exact names count; "Asia/Hong_Kong", for example, leaves both region flags off.
constexpr std::array<std::string_view, 5> kChinaZones{"Asia/Shanghai", "Asia/Chongqing", "Asia/Harbin",
                                                      "Asia/Urumqi", "Asia/Kashgar"};

// The zones of the member states of the European Economic Area: 31 under
// "Europe/" and 12 elsewhere.
constexpr std::array<std::string_view, 43> kEeaZones{
    "Europe/Vienna",     "Europe/Brussels",   "Europe/Sofia",     "Europe/Zagreb",      "Europe/Prague",
    "Europe/Copenhagen", "Europe/Tallinn",    "Europe/Helsinki",  "Europe/Mariehamn",   "Europe/Paris",
    "Europe/Berlin",     "Europe/Busingen",   "Europe/Athens",    "Europe/Budapest",    "Europe/Dublin",
    "Europe/Rome",       "Europe/Riga",       "Europe/Vilnius",   "Europe/Luxembourg",  "Europe/Malta",
    "Europe/Amsterdam",  "Europe/Warsaw",     "Europe/Lisbon",    "Europe/Bucharest",   "Europe/Bratislava",
    "Europe/Ljubljana",  "Europe/Madrid",     "Europe/Stockholm", "Europe/Vaduz",       "Europe/Oslo",
    "Europe/Nicosia",    "Asia/Nicosia",      "Atlantic/Reykjavik", "Atlantic/Canary",  "Atlantic/Madeira",
    "Atlantic/Azores",   "Africa/Ceuta",      "Arctic/Longyearbyen", "America/Martinique", "America/Guadeloupe",
    "America/Cayenne",   "Indian/Reunion",    "Indian/Mayotte"};

// Deprecated two-letter language subtags of the IANA registry and their
// preferred values.
constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kDeprecatedLanguages{
    {{"in", "id"}, {"iw", "he"}, {"ji", "yi"}, {"jw", "jv"}, {"mo", "ro"}}};

// Linear, case-sensitive search, enough for lists this short.
bool contains(const auto& list, std::string_view value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

// The two lists have no name in common, so at most one flag is on.
ProviderRegion detectProviderRegion(std::string_view timeZoneName) {
  return {.isChina = contains(kChinaZones, timeZoneName), .isEea = contains(kEeaZones, timeZoneName)};
}

std::string canonicalLanguageCode(std::string_view localeTag) {
  // Without a separator this is npos, and substr() then takes the whole tag.
  const std::size_t end = localeTag.find_first_of("-_");
  std::string language(localeTag.substr(0, end));
  // tolower() is undefined for negative values, hence the cast to unsigned char.
  for (char& c : language) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // Runs after lower-casing, since the table is in lower case: "IW-IL" becomes "iw", then "he".
  for (const auto& [old, current] : kDeprecatedLanguages) {
    if (language == old) return std::string(current);
  }
  return language;
}

// Either condition is enough, so "zh-TW" lists them outside China too.
bool showsChinaRegionProviders(std::string_view localeTag, bool regionIsChina) {
  return regionIsChina || canonicalLanguageCode(localeTag) == "zh";
}

}  // namespace orvane::map
