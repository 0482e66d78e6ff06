#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace orvane::planning {

// The built-in sky-object name table: one column per language, each a list
// of key -> display text ("nebula_m31" -> "Andromeda Galaxy"). English is
// complete and the fallback of every other column.

struct SkyNameText {
  std::string_view key;
  std::string_view text;
};

using SkyNameColumn = std::span<const SkyNameText>;

// English is complete (433 keys), Simplified Chinese nearly (415) and
// Traditional Chinese too (410); the other languages hold the constellations,
// some bright stars and Barnard's Loop.
enum class SkyNameColumnId {
  english,
  simplifiedChinese,
  traditionalChinese,
  arabic,
  german,
  greek,
  spanish,
  french,
  hebrew,
  italian,
  japanese,
  korean,
  polish,
  portuguese,
  russian,
  turkish,
};

SkyNameColumn skyNameColumn(SkyNameColumnId column);

// The column of a language code other than Chinese ("de", "he"), or none
// when the table has no column of that language.
std::optional<SkyNameColumnId> skyNameColumnOfLanguage(std::string_view language);

// The 88 IAU constellation abbreviations as catalogues write them ("CVn");
// each has the key "constellation_" + its lower-case form.
std::span<const std::string_view> constellationAbbreviations();

}  // namespace orvane::planning
