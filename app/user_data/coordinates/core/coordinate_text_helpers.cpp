#include "user_data/coordinates/core/coordinate_text_helpers.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace orvane::user_data {
namespace {

// The pieces of the text between the pattern's matches, trailing empty
// pieces dropped.
std::vector<std::string_view> splitPieces(std::string_view text, const std::regex& pattern) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  for (std::cregex_iterator it(text.data(), text.data() + text.size(), pattern), end; it != end; ++it) {
    const auto at = static_cast<std::size_t>(it->position(0));
    const auto length = static_cast<std::size_t>(it->length(0));
    // An empty match would split between every character; the letter
    // patterns never match empty, and one that does is taken as no split.
    if (length == 0) continue;
    pieces.push_back(text.substr(start, at - start));
    start = at + length;
  }
  pieces.push_back(text.substr(start));
  while (!pieces.empty() && pieces.back().empty()) pieces.pop_back();
  return pieces;
}

}  // namespace

const std::regex& coordinatePattern(std::string_view pattern, bool ignoreCase) {
  static std::mutex guard;
  static std::map<std::pair<std::string, bool>, std::regex> compiled;
  const std::lock_guard lock(guard);
  auto key = std::make_pair(std::string(pattern), ignoreCase);
  auto it = compiled.find(key);
  if (it == compiled.end()) {
    auto flags = std::regex::ECMAScript;
    if (ignoreCase) flags |= std::regex::icase;
    it = compiled.emplace(key, std::regex(key.first, flags)).first;
  }
  return it->second;
}

std::string_view trimCoordinateEdges(std::string_view text) {
  const auto strip = [](char c) { return static_cast<unsigned char>(c) <= 32 || c == ',' || c == ';'; };
  while (!text.empty() && strip(text.front())) text.remove_prefix(1);
  while (!text.empty() && strip(text.back())) text.remove_suffix(1);
  return text;
}

std::optional<std::pair<std::string_view, std::string_view>> splitBeforeLetter(std::string_view text,
                                                                               const std::regex& letterPattern) {
  const auto pieces = splitPieces(text, letterPattern);
  if (pieces.size() != 2) return std::nullopt;
  return std::pair{pieces[0], text.substr(pieces[0].size())};
}

std::optional<std::pair<std::string_view, std::string_view>> splitAfterLetter(std::string_view text,
                                                                              const std::regex& letterPattern) {
  const auto pieces = splitPieces(text, letterPattern);
  if (pieces.size() != 2) return std::nullopt;
  const std::size_t at = text.find(pieces[1], pieces[0].size());
  if (at == std::string_view::npos) return std::nullopt;
  return std::pair{text.substr(0, at), pieces[1]};
}

}  // namespace orvane::user_data
