/*
 * Prepares typed queries and ranks a feature's texts against them. The query is not lower-cased
 * again while matching, so it must be normalized first.
 */
#include "home/catalogue/core/feature_match_score.h"

#include "base/text_trim.h"
#include "base/unicode_text.h"

namespace orvane::home {

std::string normalizeFeatureQuery(std::string_view query) {
  return base::lowerCaseText(base::trimmedText(query));
}

int featureTextMatchScore(std::string_view label, std::string_view description,
                          std::span<const std::string> keywords, std::string_view query) {
  // A partial keyword match is only remembered, because a later keyword may be equal and a label
  // match ranks higher.
  bool keywordContains = false;
  for (const std::string& keyword : keywords) {
    const std::string lower = base::lowerCaseText(keyword);
    if (lower == query) return 0;
    keywordContains = keywordContains || lower.find(query) != std::string::npos;
  }
  const std::string lowerLabel = base::lowerCaseText(label);
  // An empty query gets here as a match for any label, since every text starts with it.
  if (lowerLabel.starts_with(query)) return 1;
  if (lowerLabel.find(query) != std::string::npos) return 2;
  if (keywordContains) return 3;
  if (base::lowerCaseText(description).find(query) != std::string::npos) return 4;
  return -1;
}

}  // namespace orvane::home
