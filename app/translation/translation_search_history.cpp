/*
 * Keeps the recent searches in memory and in the preferences together. Adding, removing and
 * clearing each build a new list and pass it to setTranslationSearches, which updates the notifier
 * and then saves. Loading sets the notifier directly and so writes nothing back.
 */
#include "translation/translation_search_history.h"

#include <algorithm>
#include <optional>

#include "base/text_trim.h"
#include "base/unicode_text.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"

namespace orvane::translation {
namespace {

constexpr const char* kPreference = "translation_editor_search_history";

}  // namespace

TranslationSearchHistory& TranslationSearchHistory::instance() {
  static TranslationSearchHistory history;
  return history;
}

void addTranslationSearch(TranslationSearchHistory& history, std::string_view text) {
  const std::string_view trimmed = base::trimmedText(text);
  if (trimmed.empty()) return;
  // Compared in lower case but stored as typed: adding " cat " to "Cat", "dog" gives "cat", "dog".
  const std::string lower = base::lowerCaseText(trimmed);
  std::vector<std::string> searches{std::string(trimmed)};
  for (const std::string& search : history.searches().value()) {
    // The new text already takes one place, so at most nine earlier searches are copied and the
    // oldest falls off.
    if (searches.size() == TranslationSearchHistory::kMaxSearches) break;
    if (base::lowerCaseText(search) != lower) searches.push_back(search);
  }
  setTranslationSearches(history, std::move(searches));
}

// Takes the list as given; trimming, duplicates and the limit of ten are handled in
// addTranslationSearch.
void setTranslationSearches(TranslationSearchHistory& history, std::vector<std::string> searches) {
  history.searches().setValue(std::move(searches));
  // The preference store writes synchronously, so saves cannot overtake each
  // other; it reports its own write failures.
  saveTranslationSearchHistory(history.searches().value());
}

void removeTranslationSearch(TranslationSearchHistory& history, std::string_view text) {
  std::vector<std::string> searches = history.searches().value();
  // Works on a copy, so text may point into the history's own list.
  std::erase(searches, text);
  setTranslationSearches(history, std::move(searches));
}

void clearTranslationSearches(TranslationSearchHistory& history) { setTranslationSearches(history, {}); }

void loadTranslationSearchHistory(TranslationSearchHistory& history) {
  if (history.loaded_) return;
  // Set before reading, so a preference of the wrong kind is not tried and logged again.
  history.loaded_ = true;
  const platform::Preferences& preferences = platform::Preferences::instance();
  std::optional<std::vector<std::string>> searches = preferences.getStringList(kPreference);
  if (!searches && preferences.containsKey(kPreference)) {
    // The next change writes a good list over it.
    platform::logLine(std::string("translation search history: load failed: ") + kPreference +
                      " holds no list of texts");
  }
  history.searches_.setValue(std::move(searches).value_or(std::vector<std::string>{}));
}

void saveTranslationSearchHistory(const std::vector<std::string>& searches) {
  platform::Preferences::instance().setStringList(kPreference, searches);
}

}  // namespace orvane::translation
