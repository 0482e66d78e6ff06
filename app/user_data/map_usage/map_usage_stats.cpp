#include "user_data/map_usage/map_usage_stats.h"

#include <exception>
#include <string>

#include "platform/core/log.h"

namespace orvane::user_data {
namespace {

const std::string kPreferenceKey(kMapUsageDaysPreference);

}  // namespace

void MapUsageStats::addMapUsageSeconds(std::string_view day, std::string_view usageKey, std::int64_t seconds) {
  user_data::addMapUsageSeconds(days_, day, usageKey, seconds);
  dirty_ = true;
}

void MapUsageStats::removeMapUsageDay(std::string_view day) {
  if (const auto found = days_.find(day); found != days_.end()) days_.erase(found);
  dirty_ = true;
}

void MapUsageStats::loadMapUsageStats() {
  const std::optional<std::string> stored = preferences_.getString(kPreferenceKey);
  if (!stored || stored->empty()) return;
  try {
    mergeStoredMapUsage(days_, *stored);
  } catch (const std::exception& error) {
    platform::logLine(std::string("Map usage stats unreadable: ") + error.what());
  }
}

void MapUsageStats::saveMapUsageStats() {
  if (!dirty_) return;
  // Cleared before the write, so that a count added meanwhile is written by the next save.
  dirty_ = false;
  try {
    preferences_.setString(kPreferenceKey, storedMapUsageText(days_));
    preferences_.flush();
    if (const auto problem = preferences_.problem();
        problem && (problem->kind == platform::PreferencesProblemKind::unwritable ||
                    problem->kind == platform::PreferencesProblemKind::locked)) {
      throw std::runtime_error(problem->detail);
    }
  } catch (const std::exception& error) {
    dirty_ = true;
    platform::logLine(std::string("Map usage stats not saved: ") + error.what());
  }
}

}  // namespace orvane::user_data
