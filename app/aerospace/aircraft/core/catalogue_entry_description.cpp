/*
 * Picks the description text to show for a catalogue entry. The locale version reduces language,
 * script and region to a language and one optional suffix, then hands over to the general lookup,
 * which falls back step by step.
 */
#include "aerospace/aircraft/core/catalogue_entry_description.h"

namespace orvane::aerospace {
namespace {

// Points into the entry's own map, so the pointer must not outlive the entry.
const std::string* descriptionUnder(const user_data::AircraftSourceCatalogEntry& entry, const std::string& key) {
  const auto found = entry.description.find(key);
  return found == entry.description.end() ? nullptr : &found->second;
}

std::string_view currentLanguageCode(std::string_view language) {
  if (language == "iw") return "he";
  if (language == "in") return "id";
  if (language == "ji") return "yi";
  return language;
}

}  // namespace

std::string catalogueEntryDescription(const user_data::AircraftSourceCatalogEntry& entry, std::string_view language,
                                      std::optional<std::string_view> country) {
  const std::string lang(language);
  if (country) {
    if (const std::string* text = descriptionUnder(entry, lang + "_" + std::string(*country))) return *text;
  }
  if (const std::string* text = descriptionUnder(entry, lang)) return *text;
  if (const std::string* text = descriptionUnder(entry, "en")) return *text;
  // The map keeps its keys sorted, so "first" is the alphabetically first.
  return entry.description.empty() ? std::string() : entry.description.begin()->second;
}

std::string catalogueEntryDescriptionForLocale(const user_data::AircraftSourceCatalogEntry& entry,
                                               std::string_view language, std::string_view script,
                                               std::string_view region) {
  const std::string_view code = currentLanguageCode(language);
  // "zh" with region "HK" and no script is looked up as "zh_Hant", then "zh", then "en".
  const bool traditional = script == "Hant" || (code == "zh" && (region == "TW" || region == "HK" || region == "MO"));
  if (traditional) return catalogueEntryDescription(entry, code, "Hant");
  if (!script.empty()) return catalogueEntryDescription(entry, code, script);
  // Otherwise the region plays no part in the key: "pt" with region "BR" and no script is looked
  // up as plain "pt".
  return catalogueEntryDescription(entry, code);
}

}  // namespace orvane::aerospace
