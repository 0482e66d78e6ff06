/*
 * Reads the mirror entries out of a JSON answer and picks the quickest from probe times. A wrong
 * outer shape throws, but an unusable element is skipped, so the result can be shorter than the
 * received list, or empty.
 */
#include "map/engines/core/google_tile_mirror_list.h"

#include <cctype>

#include <nlohmann/json.hpp>

#include "base/json_parse.h"

namespace orvane::map {
namespace {

// The casts are needed because `isspace` is undefined for negative char values; text of blanks
// alone gives an empty string.
std::string trimmed(std::string_view text) {
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && std::isspace(static_cast<unsigned char>(text[first]))) ++first;
  while (last > first && std::isspace(static_cast<unsigned char>(text[last - 1]))) --last;
  return std::string(text.substr(first, last - first));
}

}  // namespace

std::vector<std::string> parseGoogleTileMirrorList(std::string_view body, std::string_view source) {
  const nlohmann::json json = base::parseJsonOrDiscarded(body);
  const std::string from(source);
  if (json.is_discarded()) {
    throw GoogleTileMirrorListError(GoogleTileMirrorListErrorKind::notJson, from + ": mirror list is not JSON");
  }
  if (!json.is_object()) {
    throw GoogleTileMirrorListError(GoogleTileMirrorListErrorKind::notAnObject,
                                    from + ": mirror list is not a JSON object");
  }
  const auto results = json.find("results");
  if (results == json.end() || !results->is_array()) {
    throw GoogleTileMirrorListError(GoogleTileMirrorListErrorKind::noResultsList,
                                    from + ": mirror list has no \"results\" list");
  }
  std::vector<std::string> entries;
  for (const nlohmann::json& element : *results) {
    if (!element.is_object()) continue;
    for (const char* key : {"urlTemplate", "template", "host", "url"}) {
      const auto value = element.find(key);
      if (value == element.end()) continue;
      // The first key present decides, even when its text is empty.
      std::string text = trimmed(value->is_string() ? value->get<std::string>() : value->dump());
      // A null dumps as the text "null", so the separate null test keeps it out. It still ends the
      // search: {"template": null, "host": "a"} adds nothing.
      if (!value->is_null() && !text.empty()) entries.push_back(std::move(text));
      break;
    }
  }
  return entries;
}

std::optional<std::size_t> fastestMirrorIndex(const std::vector<std::optional<std::int64_t>>& elapsedMs) {
  std::optional<std::size_t> best;
  for (std::size_t i = 0; i < elapsedMs.size(); ++i) {
    if (!elapsedMs[i]) continue;
    // Strictly less, so the earlier entry keeps a tie: {none, 120, 80, 80} gives 2.
    if (!best || *elapsedMs[i] < *elapsedMs[*best]) best = i;
  }
  return best;
}

}  // namespace orvane::map
