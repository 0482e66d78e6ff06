/*
 * Translates comet names for display. A name is split into a designation and a core, the core is
 * looked up in the alias table as a whole and then piece by piece, and the result is put back into
 * the shape the name had. Whenever no translation is found, the caller's name comes back
 * untouched, so each step signals failure by returning its input or nothing.
 */
#include "planning/comets_meteors/core/comet_display_name.h"

#include <array>
#include <utility>
#include <vector>

#include "base/text_trim.h"

namespace orvane::planning {

namespace {

// Lookup key (lower-case letters and digits) -> comet name key.
constexpr std::array<std::pair<std::string_view, std::string_view>, 43> kCometAliases = {{
    {"halley", "comet_1p_harley"},
    {"1phalley", "comet_1p_harley"},
    {"encke", "comet_2p_encke"},
    {"2pencke", "comet_2p_encke"},
    {"brorsen", "comet_5d_brorsen"},
    {"5dbrorsen", "comet_5d_brorsen"},
    {"ponsbrooks", "comet_12p_pons_brooks"},
    {"12pponsbrooks", "comet_12p_pons_brooks"},
    {"olbers", "comet_13p_olbers"},
    {"13polbers", "comet_13p_olbers"},
    {"giacobinizinner", "comet_21p_giacobini_zinner"},
    {"21pgiacobinizinner", "comet_21p_giacobini_zinner"},
    {"schwassmannwachmann", "comet_29p_schwassmann_wachmann"},
    {"29pschwassmannwachmann", "comet_29p_schwassmann_wachmann"},
    {"wirtanen", "comet_46p_wirtanen"},
    {"46pwirtanen", "comet_46p_wirtanen"},
    {"linear", "comet_217p_linear"},
    {"217plinear", "comet_217p_linear"},
    {"schaumasse", "comet_24p_schaumasse"},
    {"24pschaumasse", "comet_24p_schaumasse"},
    {"howell", "comet_howell"},
    {"88phowell", "comet_88p_howell"},
    {"neat", "comet_240p_neat"},
    {"240pneat", "comet_240p_neat"},
    {"panstarrs", "comet_panstarrs"},
    {"tsuchinshan", "comet_tsuchinshan"},
    {"wierzchos", "comet_wierzchos"},
    {"atlas", "comet_atlas"},
    {"swan", "comet_swan"},
    {"neowise", "comet_neowise"},
    {"lemmon", "comet_lemmon"},
    {"ztf", "comet_ztf"},
    {"leonard", "comet_leonard"},
    {"nishimura", "comet_nishimura"},
    {"lovejoy", "comet_lovejoy"},
    {"hale", "comet_hale"},
    {"bopp", "comet_bopp"},
    {"hyakutake", "comet_hyakutake"},
    {"mcnaught", "comet_mcnaught"},
    {"elenin", "comet_elenin"},
    {"christensen", "comet_christensen"},
    {"sungao", "comet_sun_gao"},
    {"maps", "comet_maps"},
}};

bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// Reduces spelling variants to one form: "Pons-Brooks" and "pons brooks" both give "ponsbrooks".
// Bytes outside ASCII letters and digits are dropped, so accented letters leave no trace in the
// key.
std::string lookupKey(std::string_view text) {
  std::string key;
  for (char c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if ((c >= 'a' && c <= 'z') || isAsciiDigit(c)) key += c;
  }
  return key;
}

// The translation of one name through the alias table, or none.
std::optional<std::string> translateAlias(std::string_view text, const SkyNameLookup& lookup) {
  const std::string key = lookupKey(text);
  for (const auto& [alias, nameKey] : kCometAliases) {
    if (alias != key) continue;
    // The table's "comet_" start is swapped for "comet_name_", so "comet_12p_pons_brooks" is
    // looked up as "comet_name_12p_pons_brooks".
    const std::string message = "comet_name_" + std::string(nameKey.substr(std::string_view("comet_").size()));
    // The original text is the fallback, so a locale lacking this key yields the text itself,
    // which callers read as no translation.
    return lookup(message, text);
  }
  return std::nullopt;
}

std::string translateCore(const std::string& core, const SkyNameLookup& lookup) {
  // The whole core goes first because aliases such as "ponsbrooks" span a hyphen and would no
  // longer match after the cut.
  if (auto whole = translateAlias(core, lookup)) return *whole;
  // Cut at every run of "-" and "/".
  std::vector<std::string> parts(1);
  for (std::size_t i = 0; i < core.size(); ++i) {
    const bool separator = core[i] == '-' || core[i] == '/';
    if (!separator) {
      parts.back() += core[i];
    } else if (i == 0 || (core[i - 1] != '-' && core[i - 1] != '/')) {
      parts.emplace_back();
    }
  }
  if (parts.size() < 2) return core;
  bool changed = false;
  for (std::string& part : parts) {
    part = std::string(base::trimmedText(part));
    // "Tsuchinshan-ATLAS" has no alias as a whole, but both its parts do. A part without a
    // translation keeps its own text, so a result can be mixed.
    if (std::optional<std::string> translated = translateAlias(part, lookup); translated && *translated != part) {
      part = std::move(*translated);
      changed = true;
    }
  }
  // The core is returned as it was, since joining again would turn "/" into "-" and the caller's
  // comparison would take that for a translation.
  if (!changed) return core;
  std::string joined;
  for (std::size_t i = 0; i < parts.size(); ++i) joined += (i ? "-" : "") + parts[i];
  return joined;
}

}  // namespace

CometNameParts splitCometName(std::string_view name) {
  const std::string trimmed(base::trimmedText(name));
  // Prefix, blank, "(" core ")": the shortest non-empty prefix.
  if (!trimmed.empty() && trimmed.back() == ')') {
    // Starting at 1 keeps the prefix non-empty. In "C/2023 A3 (Tsuchinshan-ATLAS)" the blank at 6
    // is passed over because "A" follows it, and the split falls at 9.
    for (std::size_t i = 1; i + 2 < trimmed.size(); ++i) {
      if (trimmed[i] != ' ' || trimmed[i + 1] != '(') continue;
      // The 3 stands for the blank and the two parentheses: 29 characters less 9 and 3 leave a
      // core of 17.
      const std::string core = trimmed.substr(i + 2, trimmed.size() - i - 3);
      if (core.empty()) continue;
      return {std::string(base::trimmedText(trimmed.substr(0, i))), std::string(base::trimmedText(core)), true};
    }
  }
  std::size_t digits = 0;
  while (digits < trimmed.size() && isAsciiDigit(trimmed[digits])) ++digits;
  if (digits > 0) {
    std::size_t slash = digits;
    // The letter is optional and may be any capital. "1P/Halley" has its slash at index 2, giving
    // "1P" and "Halley".
    if (slash < trimmed.size() && trimmed[slash] >= 'A' && trimmed[slash] <= 'Z') ++slash;
    // Something must follow the slash; "1P/" falls through and becomes a core without a prefix.
    if (slash + 1 < trimmed.size() && trimmed[slash] == '/') {
      return {trimmed.substr(0, slash), std::string(base::trimmedText(trimmed.substr(slash + 1))), false};
    }
  }
  return {"", trimmed, false};
}

std::string cometDisplayName(const std::optional<SkyNameLocale>& locale, std::string_view name,
                             const SkyNameLookup& lookup) {
  // Going through the lookup key makes the language test ignore case.
  if (!locale || lookupKey(locale->language) == "en") return std::string(name);
  const CometNameParts parts = splitCometName(name);
  const std::string translation = translateCore(parts.core, lookup);
  // Returns the name as passed in, including blanks that the split trimmed away.
  if (translation == parts.core) return std::string(name);
  // The suffix is appended with no separator of its own.
  const std::string text = translation + lookup("comet_suffix", "Comet");
  if (parts.prefix.empty()) return text;
  if (parts.parenthesised) return parts.prefix + " (" + text + ")";
  return parts.prefix + "/" + text;
}

std::string cometDisplayName(const std::optional<SkyNameLocale>& locale, std::string_view name) {
  if (!locale) return std::string(name);
  const SkyNameLocale chosen = *locale;
  // Capturing by reference is sound because the lookup is called only before this function
  // returns.
  return cometDisplayName(locale, name, [&chosen](std::string_view key, std::string_view fallback) {
    return constellationName(chosen, key, fallback);
  });
}

}  // namespace orvane::planning
