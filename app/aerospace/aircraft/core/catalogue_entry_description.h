#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "user_data/aircraft_catalogue/core/aircraft_source_catalog_entry.h"

namespace orvane::aerospace {

// The entry's description under language + "_" + country (only when a
// country is given), else under the language, else under "en", else its
// first description; the empty text for an entry without descriptions.
std::string catalogueEntryDescription(const user_data::AircraftSourceCatalogEntry& entry, std::string_view language,
                                      std::optional<std::string_view> country = std::nullopt);

// The description in an application language: looked up under the language
// (deprecated codes mapped: "iw" to "he", "in" to "id", "ji" to "yi") and its
// script, where Traditional Chinese is the script "Hant" or the language "zh"
// with the region "TW", "HK" or "MO".
std::string catalogueEntryDescriptionForLocale(const user_data::AircraftSourceCatalogEntry& entry,
                                               std::string_view language, std::string_view script = {},
                                               std::string_view region = {});

}  // namespace orvane::aerospace
