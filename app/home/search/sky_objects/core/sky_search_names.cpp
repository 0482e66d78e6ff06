/*
 * Answers name lookups of the sky-object search from optional table functions, and from English or
 * catalogue text where a function is empty. Each wrapper tests its function before the call,
 * because calling an empty std::function throws std::bad_function_call. The wrappers change no
 * state, so they can be called in any order.
 */
#include "home/search/sky_objects/core/sky_search_names.h"

#include <algorithm>
#include <array>
#include <utility>

#include "common/sky/core/star_name_key.h"

namespace orvane::home {

std::string SkySearchNames::constellationNameIn(std::string_view locale, std::string_view key,
                                                std::string_view fallback) const {
  return constellationName ? constellationName(locale, key, fallback) : std::string(fallback);
}

std::string SkySearchNames::planetNameIn(std::string_view locale, std::string_view englishName) const {
  return planetDisplayName ? planetDisplayName(locale, englishName) : std::string(englishName);
}

std::string SkySearchNames::milkyWayCoreLabelIn(std::string_view locale) const {
  // A missing function and an empty label both end in "MWC", so the caller never gets an empty
  // abbreviation.
  if (!milkyWayCoreLabel) return "MWC";
  std::string label = milkyWayCoreLabel(locale);
  return label.empty() ? "MWC" : label;
}

std::string SkySearchNames::starNameIn(std::string_view locale, std::string_view starName) const {
  if (starDisplayName) return starDisplayName(locale, starName);
  // Without a star table the sky-name table still knows the named bright stars.
  if (const std::optional<std::string> key = common::starNameKey(starName)) {
    return constellationNameIn(locale, *key, starName);
  }
  return std::string(starName);
}

std::string SkySearchNames::meteorShowerNameFor(const MeteorShower& shower, std::string_view nameKey) const {
  if (meteorShowerName) return meteorShowerName(shower, nameKey);
  // Without a table the code "PER" gives "Perseids", and a code outside the built-in list comes
  // back as itself. `nameKey` has no effect on this path.
  return englishMeteorShowerName(shower.code).value_or(shower.code);
}

std::string SkySearchNames::meteorNameLocaleKeyOf(std::string_view locale) const {
  return meteorNameLocaleKey ? meteorNameLocaleKey(locale) : std::string(locale);
}

std::string SkySearchNames::cometNameIn(std::string_view locale, std::string_view fullName) const {
  return localizedCometName ? localizedCometName(locale, fullName) : std::string(fullName);
}

std::optional<std::string> englishMeteorShowerName(std::string_view code) {
  // The size must match the number of rows: spare elements would be pairs of empty strings, and an
  // empty `code` would then match one of them. The comparison is exact, so "per" finds nothing.
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 11> kNames{{
      {"QUA", "Quadrantids"},
      {"LYR", "Lyrids"},
      {"ETA", "η-Aquariids"},
      {"CAP", "α-Capricornids"},
      {"SDA", "Southern δ-Aquariids"},
      {"PER", "Perseids"},
      {"DRA", "Draconids"},
      {"ORI", "Orionids"},
      {"LEO", "Leonids"},
      {"GEM", "Geminids"},
      {"URS", "Ursids"},
  }};
  for (const auto& [known, name] : kNames) {
    if (known == code) return std::string(name);
  }
  return std::nullopt;
}

}  // namespace orvane::home
