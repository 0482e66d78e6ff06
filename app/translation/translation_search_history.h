#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/value_notifier.h"

namespace orvane::translation {

// The editor's recent searches: at most ten, the most recent first, kept in
// the preference "translation_editor_search_history". UI thread only.
class TranslationSearchHistory {
 public:
  static constexpr std::size_t kMaxSearches = 10;

  // The process's history, empty until loadTranslationSearchHistory.
  static TranslationSearchHistory& instance();

  TranslationSearchHistory() = default;
  TranslationSearchHistory(const TranslationSearchHistory&) = delete;
  TranslationSearchHistory& operator=(const TranslationSearchHistory&) = delete;

  platform::ValueNotifier<std::vector<std::string>>& searches() { return searches_; }
  bool loaded() const { return loaded_; }

 private:
  friend void loadTranslationSearchHistory(TranslationSearchHistory& history);

  platform::ValueNotifier<std::vector<std::string>> searches_;
  bool loaded_ = false;
};

// Puts the trimmed text first, dropping earlier searches equal to it in lower
// case, and keeps ten; an empty text changes nothing.
void addTranslationSearch(TranslationSearchHistory& history, std::string_view text);
// Makes `searches` the history and saves it.
void setTranslationSearches(TranslationSearchHistory& history, std::vector<std::string> searches);
// Drops the searches exactly equal to `text`.
void removeTranslationSearch(TranslationSearchHistory& history, std::string_view text);
void clearTranslationSearches(TranslationSearchHistory& history);

// Reads the preference into the history; only the first call does anything.
// A preference that holds no list of texts is logged ("translation search
// history: load failed: ...") and leaves the history empty.
void loadTranslationSearchHistory(TranslationSearchHistory& history);
// Writes `searches` to the preference.
void saveTranslationSearchHistory(const std::vector<std::string>& searches);

}  // namespace orvane::translation
