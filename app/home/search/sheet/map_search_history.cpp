/*
 * Holds the recent queries in memory and mirrors them to a string-list preference. Reading or
 * changing the list loads it once, and a change then writes the whole list back. Loading has to
 * come before an edit, because a save from an unloaded copy would replace the stored entries.
 */
#include "home/search/sheet/map_search_history.h"

#include <algorithm>

#include "base/text_trim.h"
#include "base/unicode_text.h"
#include "platform/core/preferences.h"

namespace orvane::home {
namespace {

bool sameIgnoringCase(std::string_view a, std::string_view b) {
  return a == b || base::lowerCaseText(a) == base::lowerCaseText(b);
}

}  // namespace

MapSearchHistory& MapSearchHistory::instance() {
  static MapSearchHistory history;
  return history;
}

void MapSearchHistory::ensureLoaded() {
  if (loaded_) return;
  loaded_ = true;
  entries_ = platform::Preferences::instance().getStringList(kPreferenceKey).value_or(std::vector<std::string>{});
  if (entries_.size() > kLimit) entries_.resize(kLimit);
}

void MapSearchHistory::save() { platform::Preferences::instance().setStringList(kPreferenceKey, entries_); }

std::vector<std::string> MapSearchHistory::entries() {
  ensureLoaded();
  return entries_;
}

void MapSearchHistory::add(std::string_view query) {
  if (base::trimmedText(query).empty()) return;
  ensureLoaded();
  // Erasing before inserting moves a repeated query to the front in its newest spelling: adding
  // "paris" to {"Rome", "Paris"} gives {"paris", "Rome"}.
  std::erase_if(entries_, [&](const std::string& entry) { return sameIgnoringCase(entry, query); });
  entries_.insert(entries_.begin(), std::string(query));
  if (entries_.size() > kLimit) entries_.resize(kLimit);
  save();
}

void MapSearchHistory::remove(std::string_view entry) {
  ensureLoaded();
  std::erase_if(entries_, [&](const std::string& kept) { return sameIgnoringCase(kept, entry); });
  save();
}

void MapSearchHistory::clear() {
  ensureLoaded();
  entries_.clear();
  save();
}

void MapSearchHistory::resetForTesting() {
  loaded_ = false;
  entries_.clear();
}

}  // namespace orvane::home
