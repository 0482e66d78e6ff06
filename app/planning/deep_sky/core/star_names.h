#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "planning/deep_sky/core/sky_names.h"

namespace orvane::planning {

// A star's title in the locale: the English name followed by its translation
// in parentheses when the star has a translated name that differs ("Sirius
// (Syriusz)"); the name alone in English, without a locale or for a star the
// name table does not know.
std::string starDisplayName(const std::optional<SkyNameLocale>& locale, std::string_view name);

// The star's name in the locale alone (no English name added); the name
// itself without a translation or a locale.
std::string localisedStarName(const std::optional<SkyNameLocale>& locale, std::string_view name);

}  // namespace orvane::planning
