#pragma once

#include <cstdint>
#include <string_view>

#include "platform/core/preferences.h"
#include "user_data/map_usage/core/map_usage_tally.h"

namespace orvane::user_data {

// The preference holding the whole tally as JSON text.
inline constexpr std::string_view kMapUsageDaysPreference = "PREF_MAP_USAGE_DAYS";

// The home map's usage tally of this run: merged with the stored tally at
// start, counted up by the 5 s tick, written back to the preference store
// when changed. Used on the UI loop.
class MapUsageStats {
 public:
  explicit MapUsageStats(platform::Preferences& preferences) : preferences_(preferences) {}

  const MapUsageTally& mapUsageTally() const { return tally_; }
  // The tally differs from what is stored.
  bool usageChanged() const { return usageChanged_; }

  // Adds a count and marks the tally changed.
  void addMapUsage(std::string_view day, std::string_view usageKey, std::int64_t seconds);

  // Removes a day and marks the tally changed.
  void removeMapUsageDay(std::string_view day);

  // Adds the stored tally to the counts in memory, day by day
  // (mergeStoredMapUsage). A stored text that cannot be read is logged ("Map
  // usage stats unreadable: ...") and counts as nothing stored. Does not mark
  // the tally changed.
  void loadMapUsageStats();

  // Writes the tally when it changed since the last write. A failed write is
  // logged ("Map usage stats not saved: ...") and leaves the tally marked
  // changed, so the next save tries again.
  void saveMapUsageStats();

 private:
  platform::Preferences& preferences_;
  MapUsageTally tally_;
  bool usageChanged_ = false;
};

}  // namespace orvane::user_data
