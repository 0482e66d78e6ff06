#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "planning/deep_sky/core/sky_names.h"

namespace orvane::planning {

// A comet name cut into its designation prefix and its name core:
// "C/2023 A3 (Tsuchinshan-ATLAS)" -> "C/2023 A3" and "Tsuchinshan-ATLAS" in
// parentheses; "1P/Halley" -> "1P" and "Halley"; "Lovejoy" -> "" and "Lovejoy".
struct CometNameParts {
  std::string prefix;
  std::string core;
  bool parenthesised = false;

  friend bool operator==(const CometNameParts&, const CometNameParts&) = default;
};

CometNameParts splitCometName(std::string_view name);

// The text of a sky-name key, or `fallback`.
using SkyNameLookup = std::function<std::string(std::string_view key, std::string_view fallback)>;

// A comet name as the user's language shows it: in languages whose sky-name
// tables translate comet names, the translated core followed by the localised
// "comet" word; otherwise, and always without a locale or in English, the name
// unchanged. `lookup` reads the locale's sky-name table.
std::string cometDisplayName(const std::optional<SkyNameLocale>& locale, std::string_view name,
                             const SkyNameLookup& lookup);

// The same, reading the built-in sky-name table of the locale.
std::string cometDisplayName(const std::optional<SkyNameLocale>& locale, std::string_view name);

}  // namespace orvane::planning
