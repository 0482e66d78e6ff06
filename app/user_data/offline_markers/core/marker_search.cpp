/*
 * Turns typed text into lower-cased search words or an escaped pattern, and drops local hits that
 * repeat a backend hit; the functions share no state and work on their arguments alone.
 */
#include "user_data/offline_markers/core/marker_search.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "base/unicode_text.h"

namespace orvane::user_data {

std::vector<std::string> queryWords(std::string_view query) {
  std::vector<std::string> words;
  std::string word;
  for (const char c : base::lowerCaseText(query)) {
    // The cast is needed because a UTF-8 byte above 127 is negative where char is signed, and
    // std::isspace does not accept such a value.
    if (std::isspace(static_cast<unsigned char>(c))) {
      if (!word.empty()) words.push_back(std::move(word));
      // A moved-from string has an unspecified value, so it is emptied before the next word.
      word.clear();
    } else {
      word.push_back(c);
    }
  }
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

std::string escapeForRegex(std::string_view text) {
  constexpr std::string_view kMetacharacters = "\\^$.*+?()[]{}|";
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    if (kMetacharacters.find(c) != std::string_view::npos) escaped.push_back('\\');
    escaped.push_back(c);
  }
  return escaped;
}

std::vector<MarkerSearchHit> dropDuplicateLocalHits(const std::vector<MarkerSearchHit>& hits, bool keepDuplicates) {
  if (keepDuplicates) return hits;
  // A first pass gathers the backend ids, so a local hit is dropped even when its published copy
  // stands later in the list.
  std::set<std::string, std::less<>> backendIds;
  for (const MarkerSearchHit& hit : hits) {
    if (hit.source == HomeMapMarkerSearchSource::parse) backendIds.insert(hit.id);
  }
  const auto isDuplicate = [&backendIds](const MarkerSearchHit& hit) {
    return hit.source == HomeMapMarkerSearchSource::local && hit.uploadedObjectId && backendIds.contains(*hit.uploadedObjectId);
  };
  std::vector<MarkerSearchHit> kept;
  kept.reserve(hits.size());
  std::copy_if(hits.begin(), hits.end(), std::back_inserter(kept), [&](const MarkerSearchHit& hit) {
    return !isDuplicate(hit);
  });
  return kept;
}

}  // namespace orvane::user_data
