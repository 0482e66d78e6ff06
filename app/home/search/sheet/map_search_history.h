#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orvane::home {

// The home search's recent queries, newest first, at most 10, never two that
// differ only in letter case. One copy per process, read from the preference
// "PREF_MAP_SEARCH_HISTORY" on first use and written whole after each change.
class MapSearchHistory {
 public:
  static constexpr std::size_t kLimit = 10;
  static constexpr const char* kPreferenceKey = "PREF_MAP_SEARCH_HISTORY";

  static MapSearchHistory& instance();

  // A copy of the entries, newest first.
  std::vector<std::string> entries();
  // A blank query changes nothing; otherwise it moves (or goes) to the front.
  void add(std::string_view query);
  void remove(std::string_view entry);
  void clear();

  // Forgets the process copy so that the next use reads the preference again.
  void resetForTesting();

 private:
  void ensureLoaded();
  void save();

  bool loaded_ = false;
  std::vector<std::string> entries_;
};

}  // namespace orvane::home
