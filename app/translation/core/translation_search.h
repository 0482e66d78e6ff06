#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "translation/core/translation_catalog_entry.h"

namespace orvane::translation {

// What the search field asks for: its text trimmed of white space and in lower
// case. A text matches at a word start when the query stands at its start or
// right after a character that is neither a letter nor a number.
class TranslationSearchMatcher {
 public:
  explicit TranslationSearchMatcher(std::string_view fieldText);

  const std::string& query() const { return query_; }
  bool isEmpty() const { return query_.empty(); }

  // The rating of one candidate text (trimmed and lower-cased here): 0 equal
  // to the query, 1 starts with it, 2 holds it at a word start, 3 holds it
  // anywhere, none otherwise.
  std::optional<int> rate(std::string_view candidate) const;

 private:
  bool matchesAtWordStart(std::string_view text) const;

  std::string query_;
};

// The best (lowest) rating of the shown text, when there is one, and the
// English text; none when neither matches.
std::optional<int> translationSearchScore(const TranslationSearchMatcher& matcher, const TranslationCatalogEntry& entry,
                                          const std::optional<std::string>& shownText);

// The text an entry shows for the search: given per entry by the caller (the
// override, else the shipped text of the locale).
using ShownTextOf = std::function<std::optional<std::string>(const TranslationCatalogEntry&)>;

// The search of the editor over `catalogue` (in catalogue order): the indices
// of the entries that match, by score, then area rank, then English length
// (UTF-16 units), shorter first. Empty for an empty query.
std::vector<std::size_t> runTranslationSearch(const TranslationSearchMatcher& matcher,
                                              const std::vector<TranslationCatalogEntry>& catalogue,
                                              const ShownTextOf& shownTextOf);

}  // namespace orvane::translation
