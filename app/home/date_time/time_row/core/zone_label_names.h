#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orvane::home {

// What the label of the display zone is made from: the zone id (an IANA name,
// none or empty for the device's zone), whether a fixed offset derived from
// the longitude is in force, the selected zone's abbreviation at the instant
// and the device's own abbreviation at it.
struct ZoneLabelInputs {
  std::optional<std::string> zoneId{};
  bool longitudeFallback = false;
  std::string zoneAbbreviation{};
  std::string deviceAbbreviation{};
};

// The column of the zone-name tables for a locale name ("de_DE", "zh-Hant-TW"):
// the lower-cased language, except that Chinese is "zh_Hant" for the Hant
// script or the regions TW, HK and MO, and "zh" otherwise.
std::string zoneNameLanguageKey(std::string_view localeName);

// The English long name in the locale's language; unchanged for English, a
// name without a translation row or a language the row lacks.
std::string localizeZoneLongName(std::string_view englishName, std::string_view localeName);

// The zone named after its city ("Heure de Buenos Aires"); "{name} Time" for
// English and languages without a pattern. The city is not translated.
std::string cityZoneName(std::string_view city, std::string_view localeName);

// The label of the display zone in the locale, by the first rule that gives a
// text: the longitude estimate, the device's abbreviation without a zone id,
// the zone's name for its abbreviation, its generic name, else its city.
std::string zoneLabelText(const ZoneLabelInputs& inputs, std::string_view localeName);

// The English long name of a zone for its abbreviation ("EDT" in
// America/New_York: "Eastern Daylight Time"); none where the table has none.
std::optional<std::string> zoneLongNameForAbbreviation(std::string_view zoneId, std::string_view abbreviation);
// The English long name of a zone whatever the season; none where the table
// has none.
std::optional<std::string> zoneGenericLongName(std::string_view zoneId);

// The translation of a long name in one language column, or none.
std::optional<std::string> zoneLongNameTranslation(std::string_view englishName, std::string_view languageKey);

}  // namespace orvane::home

namespace orvane::home {

// "UTC", the sign, two-digit hours, ":" and two-digit minutes of an offset in
// seconds east of UTC (UTC+05:30, UTC-03:00, UTC+00:00); whole minutes,
// truncated toward zero.
std::string formatUtcOffset(long long offsetSeconds);

}  // namespace orvane::home
