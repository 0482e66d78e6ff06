/*
 * Builds the text that names a time zone in the language of a locale, and formats UTC offsets.
 * zoneLabelText tries its sources in a fixed order: the longitude estimate, the device's
 * abbreviation when there is no zone, a name for zone and abbreviation together, a name for the
 * zone alone, and last a name made from the city in the zone id. The tables of zone names hold
 * English text that is translated afterwards, whereas a city is put into a pattern chosen by
 * language. No state is kept between calls.
 */
#include "home/date_time/time_row/core/zone_label_names.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>
#include <vector>

namespace orvane::home {
namespace {

// The views point into string literals, so the entries stay valid for the whole program. A zone
// may appear twice, once per season, so zone and abbreviation together form the key.
struct AbbreviatedName {
  std::string_view zoneId;
  std::string_view abbreviation;
  std::string_view name;
};

// Season-specific names of the zones most planners meet.
constexpr AbbreviatedName kNamesByAbbreviation[] = {
    {"America/Los_Angeles", "PST", "Pacific Standard Time"},
    {"America/Los_Angeles", "PDT", "Pacific Daylight Time"},
    {"America/Denver", "MST", "Mountain Standard Time"},
    {"America/Denver", "MDT", "Mountain Daylight Time"},
    {"America/Chicago", "CST", "Central Standard Time"},
    {"America/Chicago", "CDT", "Central Daylight Time"},
    {"America/New_York", "EST", "Eastern Standard Time"},
    {"America/New_York", "EDT", "Eastern Daylight Time"},
    {"America/Anchorage", "AKST", "Alaska Standard Time"},
    {"America/Anchorage", "AKDT", "Alaska Daylight Time"},
    {"Pacific/Honolulu", "HST", "Hawaii-Aleutian Standard Time"},
    {"Europe/London", "GMT", "Greenwich Mean Time"},
    {"Europe/London", "BST", "British Summer Time"},
    {"Europe/Paris", "CET", "Central European Standard Time"},
    {"Europe/Paris", "CEST", "Central European Summer Time"},
    {"Europe/Berlin", "CET", "Central European Standard Time"},
    {"Europe/Berlin", "CEST", "Central European Summer Time"},
    {"Europe/Rome", "CET", "Central European Standard Time"},
    {"Europe/Rome", "CEST", "Central European Summer Time"},
    {"Europe/Madrid", "CET", "Central European Standard Time"},
    {"Europe/Madrid", "CEST", "Central European Summer Time"},
    {"Australia/Sydney", "AEST", "Australian Eastern Standard Time"},
    {"Australia/Sydney", "AEDT", "Australian Eastern Daylight Time"},
    {"Australia/Melbourne", "AEST", "Australian Eastern Standard Time"},
    {"Australia/Melbourne", "AEDT", "Australian Eastern Daylight Time"},
    {"Pacific/Auckland", "NZST", "New Zealand Standard Time"},
    {"Pacific/Auckland", "NZDT", "New Zealand Daylight Time"},
};

// Names that hold the whole year.
constexpr std::pair<std::string_view, std::string_view> kGenericNames[] = {
    {"Asia/Shanghai", "China Standard Time"},       {"Asia/Chongqing", "China Standard Time"},
    {"Asia/Harbin", "China Standard Time"},         {"Asia/Urumqi", "China Standard Time"},
    {"Asia/Hong_Kong", "China Standard Time"},      {"Asia/Macau", "China Standard Time"},
    {"Asia/Taipei", "China Standard Time"},         {"Asia/Tokyo", "Japan Standard Time"},
    {"Asia/Seoul", "Korea Standard Time"},          {"Asia/Singapore", "Singapore Standard Time"},
    {"Asia/Bangkok", "Indochina Time"},             {"Asia/Kolkata", "India Standard Time"},
    {"Europe/London", "United Kingdom Time"},       {"Europe/Paris", "Central European Time"},
    {"Europe/Berlin", "Central European Time"},     {"Europe/Rome", "Central European Time"},
    {"Europe/Madrid", "Central European Time"},     {"Europe/Moscow", "Moscow Standard Time"},
    {"Australia/Sydney", "Eastern Australia Time"}, {"Australia/Melbourne", "Eastern Australia Time"},
    {"Australia/Perth", "Western Australia Time"},  {"Pacific/Auckland", "New Zealand Time"},
};

// How each language names a zone after its city.
constexpr std::pair<std::string_view, std::string_view> kCityPatterns[] = {
    {"zh", "{name} 时间"},   {"zh_Hant", "{name} 時間"}, {"ja", "{name} 時間"},    {"ko", "{name} 시간"},
    {"de", "{name}-Zeit"},   {"es", "Hora de {name}"},   {"fr", "Heure de {name}"}, {"it", "Ora di {name}"},
    {"pt", "Horário de {name}"}, {"ru", "Время: {name}"}, {"tr", "{name} Saati"},  {"he", "שעון {name}"},
    {"el", "Ώρα {name}"},    {"ar", "توقيت {name}"},     {"pl", "Czas: {name}"},    {"cs", "Čas: {name}"},
    {"sv", "Tid: {name}"},   {"hu", "Idő: {name}"},      {"sk", "Čas: {name}"},     {"th", "เวลา {name}"},
    {"nb", "Tid: {name}"},
};

std::string lower(std::string_view text) {
  std::string out(text);
  // The unsigned char parameter keeps std::tolower defined for bytes above 127.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

std::string upper(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::toupper(c); });
  return out;
}

// A locale name's parts, split at "_", "-" and a "@" or "." suffix dropped.
std::vector<std::string> localeParts(std::string_view localeName) {
  // Cutting comes first, so "zh_TW.UTF-8" is split as "zh_TW" and the hyphen in the suffix makes
  // no extra part.
  localeName = localeName.substr(0, localeName.find_first_of("@."));
  std::vector<std::string> parts;
  std::string part;
  for (char c : localeName) {
    if (c == '_' || c == '-') {
      parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  // Stored even when empty, so the result has at least one part and callers may use front().
  parts.push_back(part);
  return parts;
}

}  // namespace

// Gives the key for the pattern and translation lookups. Only Chinese keeps more than the
// language: "pt_BR" gives "pt", but "zh-Hant" and "zh_TW" both give "zh_Hant", and "zh_CN" gives
// "zh".
std::string zoneNameLanguageKey(std::string_view localeName) {
  const std::vector<std::string> parts = localeParts(localeName);
  const std::string language = lower(parts.front());
  if (language != "zh") return language;
  // After the language, a four-letter part is the script and a two-letter (or
  // three-digit) part the region.
  for (std::size_t i = 1; i < parts.size(); ++i) {
    const std::string& part = parts[i];
    if (part.size() == 4 && lower(part) == "hant") return "zh_Hant";
    const std::string region = upper(part);
    if (part.size() == 2 && (region == "TW" || region == "HK" || region == "MO")) return "zh_Hant";
  }
  return "zh";
}

// An English locale skips the lookup, and a name for which the lookup returns no value stays in
// English.
std::string localizeZoneLongName(std::string_view englishName, std::string_view localeName) {
  const std::string key = zoneNameLanguageKey(localeName);
  if (key == "en") return std::string(englishName);
  return zoneLongNameTranslation(englishName, key).value_or(std::string(englishName));
}

std::string cityZoneName(std::string_view city, std::string_view localeName) {
  const std::string key = zoneNameLanguageKey(localeName);
  // Serves English and languages without an entry in the table: Cairo becomes "Cairo Time", but
  // "Cairo-Zeit" under the key "de".
  std::string pattern = "{name} Time";
  for (const auto& [language, cityPattern] : kCityPatterns) {
    if (language == key) pattern = cityPattern;
  }
  static constexpr std::string_view kPlaceholder = "{name}";
  std::string out;
  std::size_t from = 0;
  // The search moves through the pattern, not the output, so the inserted city is not searched
  // itself. For "Czas: {name}" the first pass copies six characters, adds the city and sets from
  // to 12, the pattern's end; the last append then adds nothing.
  for (std::size_t at = pattern.find(kPlaceholder); at != std::string::npos;
       at = pattern.find(kPlaceholder, from)) {
    out.append(pattern, from, at - from);
    out.append(city);
    from = at + kPlaceholder.size();
  }
  out.append(pattern, from, std::string::npos);
  return out;
}

// Both values must match exactly. The zone is part of the test because abbreviations are shared:
// "CST" is Central Standard Time for America/Chicago, but for Asia/Shanghai this finds nothing and
// zoneGenericLongName supplies China Standard Time.
std::optional<std::string> zoneLongNameForAbbreviation(std::string_view zoneId, std::string_view abbreviation) {
  for (const AbbreviatedName& entry : kNamesByAbbreviation) {
    if (entry.zoneId == zoneId && entry.abbreviation == abbreviation) return std::string(entry.name);
  }
  return std::nullopt;
}

std::optional<std::string> zoneGenericLongName(std::string_view zoneId) {
  for (const auto& [id, name] : kGenericNames) {
    if (id == zoneId) return std::string(name);
  }
  return std::nullopt;
}

std::string zoneLabelText(const ZoneLabelInputs& inputs, std::string_view localeName) {
  // Tested first, so the longitude estimate wins even when a zone id is present.
  if (inputs.longitudeFallback) return localizeZoneLongName("Longitude Estimated Time", localeName);
  // The device's abbreviation is returned as it is, without translation.
  if (!inputs.zoneId || inputs.zoneId->empty()) return inputs.deviceAbbreviation;
  const std::string& zoneId = *inputs.zoneId;
  if (auto name = zoneLongNameForAbbreviation(zoneId, inputs.zoneAbbreviation)) {
    return localizeZoneLongName(*name, localeName);
  }
  if (auto name = zoneGenericLongName(zoneId)) return localizeZoneLongName(*name, localeName);
  // The last part of the id serves as the city: "America/Argentina/Buenos_Aires" becomes "Buenos
  // Aires". An id without a slash is used whole.
  const std::size_t slash = zoneId.rfind('/');
  std::string city = slash == std::string::npos ? zoneId : zoneId.substr(slash + 1);
  std::replace(city.begin(), city.end(), '_', ' ');
  return cityZoneName(city, localeName);
}

}  // namespace orvane::home

namespace orvane::home {

// Splits the magnitude and puts the sign in front, since dividing a negative number would make the
// minutes negative too. -12600 seconds are 210 minutes, so "UTC-03:30"; 20700 give "UTC+05:45",
// and zero takes the plus sign. Seconds beyond a full minute are dropped.
std::string formatUtcOffset(long long offsetSeconds) {
  const long long minutes = (offsetSeconds < 0 ? -offsetSeconds : offsetSeconds) / 60;
  const auto twoDigits = [](long long n) { return (n < 10 ? "0" : "") + std::to_string(n); };
  return std::string("UTC") + (offsetSeconds < 0 ? "-" : "+") + twoDigits(minutes / 60) + ":" + twoDigits(minutes % 60);
}

}  // namespace orvane::home
