#include "translation/core/translation_search.h"

#include <algorithm>

#include "base/text_trim.h"
#include "base/unicode_text.h"
#include "translation/core/translation_areas.h"

namespace orvane::translation {

TranslationSearchMatcher::TranslationSearchMatcher(std::string_view fieldText)
    : query_(base::lowerCaseText(base::trimmedText(fieldText))) {}

bool TranslationSearchMatcher::matchesAtWordStart(std::string_view text) const {
  // Both texts are UTF-8, so a match of the query's bytes starts on a code
  // point of the text.
  for (std::size_t at = text.find(query_); at != std::string_view::npos; at = text.find(query_, at + 1)) {
    const std::optional<char32_t> before = base::codePointBefore(text, at);
    if (!before || !base::isLetterOrNumber(*before)) return true;
  }
  return false;
}

std::optional<int> TranslationSearchMatcher::rate(std::string_view candidate) const {
  const std::string text = base::lowerCaseText(base::trimmedText(candidate));
  if (text == query_) return 0;
  if (text.starts_with(query_)) return 1;
  if (matchesAtWordStart(text)) return 2;
  if (text.find(query_) != std::string::npos) return 3;
  return std::nullopt;
}

std::optional<int> translationSearchScore(const TranslationSearchMatcher& matcher, const TranslationCatalogEntry& entry,
                                          const std::optional<std::string>& shownText) {
  std::optional<int> best;
  const auto consider = [&](std::string_view candidate) {
    const std::optional<int> rating = matcher.rate(candidate);
    if (rating && (!best || *rating < *best)) best = rating;
  };
  if (shownText) consider(*shownText);
  consider(entry.englishText);
  return best;
}

std::vector<std::size_t> runTranslationSearch(const TranslationSearchMatcher& matcher,
                                              const std::vector<TranslationCatalogEntry>& catalogue,
                                              const ShownTextOf& shownTextOf) {
  if (matcher.isEmpty()) return {};
  struct Match {
    int score;
    int rank;
    std::size_t length;
    std::size_t index;
  };
  std::vector<Match> matches;
  for (std::size_t i = 0; i < catalogue.size(); ++i) {
    const TranslationCatalogEntry& entry = catalogue[i];
    if (const std::optional<int> score = translationSearchScore(matcher, entry, shownTextOf(entry))) {
      matches.push_back({*score, translationAreaRank(entry), base::utf16Length(entry.englishText), i});
    }
  }
  std::stable_sort(matches.begin(), matches.end(), [](const Match& a, const Match& b) {
    if (a.score != b.score) return a.score < b.score;
    if (a.rank != b.rank) return a.rank < b.rank;
    return a.length < b.length;
  });
  std::vector<std::size_t> indices;
  indices.reserve(matches.size());
  for (const Match& match : matches) indices.push_back(match.index);
  return indices;
}

}  // namespace orvane::translation
