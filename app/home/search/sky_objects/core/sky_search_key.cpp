#include "home/search/sky_objects/core/sky_search_key.h"

#include <algorithm>
#include <unordered_map>

#include "base/unicode_tables.h"
#include "base/unicode_text.h"

namespace orvane::home {
namespace {

// Upper-case mappings, the inverse of the lower-case runs. Where two capitals
// lower to the same letter (K and the Kelvin sign), the first one kept wins.
const std::unordered_map<char32_t, char32_t>& upperCaseMap() {
  static const std::unordered_map<char32_t, char32_t> map = [] {
    std::unordered_map<char32_t, char32_t> built;
    for (const base::unicode_tables::LowerCaseRun& run : base::unicode_tables::lowerCaseRuns()) {
      for (char32_t upper = run.first; upper <= run.last; upper += static_cast<char32_t>(run.step)) {
        const char32_t lower = static_cast<char32_t>(static_cast<int>(upper) + run.offset);
        if (lower != upper && (upper < 0x2100 || upper > 0x212B)) built.emplace(lower, upper);
      }
    }
    return built;
  }();
  return map;
}

bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string upperCaseText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char32_t c : base::decodeUtf8(text)) {
    if (c == U'\u00DF') {  // the one full mapping of a common letter into two
      out += "SS";
      continue;
    }
    const auto found = upperCaseMap().find(c);
    base::appendUtf8(out, found == upperCaseMap().end() ? c : found->second);
  }
  return out;
}

std::string skySearchKey(std::string_view text) {
  std::string kept;
  kept.reserve(text.size());
  for (const char32_t c : base::decodeUtf8(upperCaseText(text))) {
    if (base::isLetterOrNumber(c)) base::appendUtf8(kept, c);
  }
  for (const std::string_view prefix : {std::string_view("NGC"), std::string_view("IC"), std::string_view("M")}) {
    if (!kept.starts_with(prefix)) continue;
    std::size_t zeros = prefix.size();
    while (zeros < kept.size() && kept[zeros] == '0') ++zeros;
    if (zeros > prefix.size() && zeros < kept.size() && isAsciiDigit(kept[zeros])) {
      kept.erase(prefix.size(), zeros - prefix.size());
    }
    break;
  }
  return kept;
}

}  // namespace orvane::home
