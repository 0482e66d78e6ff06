#pragma once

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

enum class SkyNameColumnId { english, simplifiedChinese, traditionalChinese };

SkyNameColumn skyNameColumn(SkyNameColumnId column);

// The 88 IAU constellation abbreviations as catalogues write them ("CVn");
// each has the key "constellation_" + its lower-case form.
std::span<const std::string_view> constellationAbbreviations();

}  // namespace orvane::planning
