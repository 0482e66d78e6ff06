/*
 * Turns place names into keys that can be compared byte for byte. compactPlaceName strips and
 * lower-cases the text, and foldPlaceName builds on its result: it maps accented Latin letters
 * through a table built once, then may cut one Chinese area suffix. The order matters, because the
 * table holds lower-case letters and the suffix test needs trailing punctuation and spaces gone.
 * Malformed input is left to the UTF-8 decoder.
 */
#include "home/search/core/place_name_folding.h"

#include <array>
#include <string_view>
#include <unordered_map>

#include "base/unicode_text.h"

namespace orvane::home {
namespace {

bool isHan(char32_t c) {
  return (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF);
}

// Lower-case letters with diacritics (and a few ligatures) to plain Latin.
const std::unordered_map<char32_t, std::string_view>& latinFoldTable() {
  static const std::unordered_map<char32_t, std::string_view> table = [] {
    struct Group {
      std::string_view replacement;
      std::u32string_view characters;
    };
    static constexpr std::array<Group, 24> kGroups{{
        {"a", U"\u00E0\u00E1\u00E2\u00E3\u00E4\u00E5\u0101\u0103\u0105"},
        {"c", U"\u00E7\u0107\u0109\u010B\u010D"},
        {"d", U"\u010F\u0111"},
        {"e", U"\u00E8\u00E9\u00EA\u00EB\u0113\u0115\u0117\u0119\u011B"},
        {"g", U"\u011D\u011F\u0121\u0123"},
        {"h", U"\u0125\u0127"},
        {"i", U"\u00EC\u00ED\u00EE\u00EF\u0129\u012B\u012D\u012F\u0131"},
        {"j", U"\u0135"},
        {"k", U"\u0137"},
        {"l", U"\u013A\u013C\u013E\u0140\u0142"},
        {"n", U"\u00F1\u0144\u0146\u0148\u0149"},
        {"o", U"\u00F2\u00F3\u00F4\u00F5\u00F6\u00F8\u014D\u014F\u0151"},
        {"r", U"\u0155\u0157\u0159"},
        {"s", U"\u015B\u015D\u015F\u0161\u0219"},
        {"t", U"\u0163\u0165\u0167\u021B"},
        {"u", U"\u00F9\u00FA\u00FB\u00FC\u0169\u016B\u016D\u016F\u0171\u0173"},
        {"w", U"\u0175"},
        {"y", U"\u00FD\u00FF\u0177"},
        {"z", U"\u017A\u017C\u017E"},
        {"ss", U"\u00DF"},
        {"ae", U"\u00E6"},
        {"oe", U"\u0153"},
        {"th", U"\u00FE"},
        {"d", U"\u00F0"},
    }};
    std::unordered_map<char32_t, std::string_view> built;
    for (const Group& group : kGroups) {
      // emplace keeps the first mapping, so a character listed in two groups would fold to the
      // earlier one. The stored views point at string literals and stay valid for the whole run.
      for (const char32_t c : group.characters) built.emplace(c, group.replacement);
    }
    return built;
  }();
  return table;
}

// Tried in this order; the first that fits is the only one removed.
constexpr std::array<std::string_view, 13> kChineseAreaSuffixes{
    "风景名胜区", "旅游度假区", "自治州", "自治县", "风景区", "旅游区", "景区", "省", "市", "县", "区", "镇", "乡"};

}  // namespace

std::string compactPlaceName(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char32_t c : base::decodeUtf8(text)) {
    if (base::isLetterOrNumber(c)) base::appendUtf8(out, base::lowerCaseCodePoint(c));
  }
  return out;
}

bool containsHanCharacter(std::string_view text) {
  for (const char32_t c : base::decodeUtf8(text)) {
    if (isHan(c)) return true;
  }
  return false;
}

std::string foldPlaceName(std::string_view text) {
  const std::string compact = compactPlaceName(text);
  const auto& table = latinFoldTable();
  std::string folded;
  folded.reserve(compact.size());
  bool hasHan = false;
  // The Han check shares this pass, so purely Latin names return before any suffix is considered.
  for (const char32_t c : base::decodeUtf8(compact)) {
    hasHan = hasHan || isHan(c);
    if (const auto found = table.find(c); found != table.end()) {
      folded += found->second;
    } else {
      base::appendUtf8(folded, c);
    }
  }
  if (!hasHan) return folded;
  const std::size_t length = base::utf16Length(folded);
  for (const std::string_view suffix : kChineseAreaSuffixes) {
    if (!std::string_view(folded).ends_with(suffix)) continue;
    // A suffix that leaves too little is skipped, not final, so a shorter one may still fit:
    // "东风景区" has 4 units, "风景区" would leave 1, then "景区" leaves 2 and the result is "东风".
    if (length - base::utf16Length(suffix) < 2) continue;
    // The limit above counts UTF-16 units, but the cut is in UTF-8 bytes; the suffix consists of
    // whole characters, so no character is split.
    folded.resize(folded.size() - suffix.size());
    return folded;
  }
  return folded;
}

}  // namespace orvane::home
