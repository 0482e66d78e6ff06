#pragma once

#include <cstdint>
#include <string_view>

#include "platform/core/preferences.h"
#include "user_data/map_usage/core/map_usage_days.h"

namespace orvane::user_data {

// The preference holding the whole table as JSON text.
inline constexpr std::string_view kMapUsageDaysPreference = "PREF_MAP_USAGE_DAYS";

// The home map's usage counts of this run: merged with the stored table at
// start, counted up by the recorder, written back to the preference store when
// changed. Used on the UI loop.
class MapUsageStats {
 public:
  explicit MapUsageStats(platform::Preferences& preferences) : preferences_(preferences) {}

  const MapUsageDays& mapUsageDays() const { return days_; }
  bool mapUsageDirty() const { return dirty_; }

  // Adds a count and marks the table changed.
  void addMapUsageSeconds(std::string_view day, std::string_view usageKey, std::int64_t seconds);

  // Removes a day and marks the table changed.
  void removeMapUsageDay(std::string_view day);

  // Adds the stored table to the counts in memory (once, when the statistics
  // start). A stored text that cannot be read is logged ("Map usage stats
  // unreadable: ...") and counts as nothing stored. Does not mark the table changed.
  void loadMapUsageStats();

  // Writes the table when it changed since the last write. A failed write is
  // logged ("Map usage stats not saved: ...") and leaves the table marked
  // changed, so the next save tries again.
  void saveMapUsageStats();

 private:
  platform::Preferences& preferences_;
  MapUsageDays days_;
  bool dirty_ = false;
};

}  // namespace orvane::user_data
