#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "common/sky/core/deep_sky_object.h"
#include "planning/deep_sky/core/sky_name_table.h"

namespace orvane::planning {

// Sky-object names in the user's language, and the names a search finds a
// deep-sky object by.

// A locale as the name table reads it ("zh", "Hant", "TW"); script and
// country may be empty.
struct SkyNameLocale {
  std::string language;
  std::string script;
  std::string country;
};

// The column of the name table for a locale: Traditional Chinese for Chinese
// in the Hant script or of Taiwan, Hong Kong or Macau (deprecated region
// codes read as their current ones), Simplified Chinese for other Chinese
// ("iw", "in" and the other deprecated language codes read as their current
// ones). Other languages read their own column when the table has one, else
// the English column.
SkyNameColumn skyNamesForLocale(const SkyNameLocale& locale);

// The text of `key` in the locale's column, else the English text, else
// `fallback`.
std::string constellationName(const SkyNameLocale& locale, std::string_view key, std::string_view fallback);

// constellationName in the view's locale; `fallback` when the view has none.
std::string localizedSkyName(const std::optional<SkyNameLocale>& locale, std::string_view key,
                             std::string_view fallback);

// The message key of a constellation abbreviation as catalogues write it
// ("CVn" gives "constellation_cvn"); none for anything but the 88.
std::optional<std::string> constellationMessageKey(std::string_view abbreviation);

// A constellation row title: the English name, followed by the locale's
// translation in parentheses when it differs ("Orion (Orione)"); the English
// name alone in English and for a view without a locale.
std::string constellationTitleWithTranslation(const std::optional<SkyNameLocale>& locale, std::string_view key,
                                              std::string_view englishName);

// A constellation's header title: the English name when the abbreviation is
// not one of the 88, else constellationTitleWithTranslation of its key.
std::string constellationDisplayName(const std::optional<SkyNameLocale>& locale, std::string_view abbreviation,
                                     std::string_view englishName);

// A constellation's name in the view's language from its abbreviation; the
// abbreviation itself when it is not one of the 88 or the view has no locale.
std::string constellationLabel(const std::optional<SkyNameLocale>& locale, std::string_view abbreviation);

// A deep-sky object's title in the user's language: its plain title when it
// has no name-table key; else the designation, " - " and the localised name
// (the localised name alone when it has no common name).
std::string deepSkyDisplayTitle(const std::optional<SkyNameLocale>& locale, const common::DeepSkyObject& object);

// Hands `visit` the names under which a search finds the object, in order:
// its id, its names (without IC 434's own "Flame Nebula"), the well-known
// names of each distinct normalised designation, and its name-table text in
// English, Simplified and Traditional Chinese. Produced one by one: when
// `visit` answers false, nothing further is worked out. Duplicates stay.
void deepSkyNameVariants(const common::DeepSkyObject& object, const std::function<bool(std::string_view)>& visit);

// Hands `visit` the names of the object's constellation in English,
// Simplified and Traditional Chinese (the abbreviation where a column lacks
// it); nothing for an abbreviation that is not one of the 88. Stops when
// `visit` answers false.
void deepSkyConstellationNames(const common::DeepSkyObject& object,
                               const std::function<bool(std::string_view)>& visit);

}  // namespace orvane::planning
