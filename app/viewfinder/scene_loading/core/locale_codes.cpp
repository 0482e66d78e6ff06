/*
 * Splits a locale name into subtags and takes the language and region from them. The code set and
 * modifier are cut off first, then each code is brought to its standard case before the legacy
 * lookup, whose tables match exact case. An empty name gives an empty language and no region.
 */
#include "viewfinder/scene_loading/core/locale_codes.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <span>
#include <utility>
#include <vector>

namespace orvane::viewfinder {
namespace {

// The deprecated two-letter codes of the IANA language subtag registry with
// their preferred values.
constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kLegacyLanguages{
    {{"in", "id"}, {"iw", "he"}, {"ji", "yi"}, {"jw", "jv"}, {"mo", "ro"}}};
constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kLegacyRegions{
    {{"BU", "MM"}, {"DD", "DE"}, {"FX", "FR"}, {"TP", "TL"}, {"YD", "YE"}, {"ZR", "CD"}}};

std::string replaced(std::string code, std::span<const std::pair<std::string_view, std::string_view>> legacy) {
  const auto found = std::find_if(legacy.begin(), legacy.end(), [&](const auto& row) { return row.first == code; });
  return found == legacy.end() ? code : std::string(found->second);
}

// The cast matters: the ctype functions are undefined for negative char values other than EOF.
bool allOf(std::string_view text, int (*test)(int)) {
  return std::all_of(text.begin(), text.end(), [test](char c) { return test(static_cast<unsigned char>(c)) != 0; });
}

std::string cased(std::string_view text, int (*change)(int)) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(change(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

LocaleCodes localeCodesOf(std::string_view name) {
  // A POSIX name's code set and modifier are not part of the locale's codes.
  name = name.substr(0, name.find_first_of(".@"));
  // Views into the caller's text, valid just for this call; the codes are copied out as strings.
  std::vector<std::string_view> subtags;
  while (!name.empty()) {
    const std::size_t end = name.find_first_of("-_");
    subtags.push_back(name.substr(0, end));
    // A doubled separator yields an empty subtag, while a trailing one adds nothing.
    name = end == std::string_view::npos ? std::string_view{} : name.substr(end + 1);
  }
  LocaleCodes codes;
  if (subtags.empty()) return codes;
  codes.language = replaced(cased(subtags.front(), ::tolower), kLegacyLanguages);
  for (std::size_t i = 1; i < subtags.size(); ++i) {
    const std::string_view subtag = subtags[i];
    if (subtag.size() == 4 && allOf(subtag, ::isalpha)) continue;  // a script
    if ((subtag.size() == 2 && allOf(subtag, ::isalpha)) || (subtag.size() == 3 && allOf(subtag, ::isdigit))) {
      codes.region = replaced(cased(subtag, ::toupper), kLegacyRegions);
    }
    // Whatever follows the scripts settles the region, found or not: "zh-Hant-TW" gives TW, but
    // "ca-valencia-ES" and "de--AT" give none.
    break;
  }
  return codes;
}

}  // namespace orvane::viewfinder
