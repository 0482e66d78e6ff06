#include "user_data/store/core/user_data_search_text.h"

#include <cstddef>

#include "base/text_trim.h"

namespace orvane::user_data {
namespace {

// The trigram index splits a text into runs of three characters (code points),
// so a shorter text has no trigram to look up.
constexpr std::size_t kIndexedCharacters = 3;

std::size_t codePoints(std::string_view text) {
  std::size_t count = 0;
  for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return count;
}

// SQLite's LIKE ignores the case of the ASCII letters only, so the pattern
// folds just those: a match is a match in any ASCII case, as if both sides
// were lowered with SQLite's lower(), which also folds only ASCII.
std::string likePatternOf(std::string_view text) {
  std::string pattern = "%";
  for (const char c : text) {
    if (c == '%' || c == '_' || c == '\\') pattern += '\\';
    pattern += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  pattern += '%';
  return pattern;
}

// One quoted phrase, so that the index's query syntax reads none of the
// user's characters as operators.
std::string phraseOf(std::string_view text) {
  std::string phrase = "\"";
  for (const char c : text) {
    if (c == '"') phrase += '"';
    phrase += c;
  }
  phrase += '"';
  return phrase;
}

}  // namespace

std::optional<UserDataSearchText> userDataSearchText(std::optional<std::string_view> search) {
  if (!search) return std::nullopt;
  const std::string_view trimmed = base::trimmedText(*search);
  if (trimmed.empty()) return std::nullopt;
  UserDataSearchText text{.likePattern = likePatternOf(trimmed), .indexPhrase = std::nullopt};
  if (codePoints(trimmed) >= kIndexedCharacters) text.indexPhrase = phraseOf(trimmed);
  return text;
}

}  // namespace orvane::user_data
