#include "user_data/map_usage/map_usage_stats.h"

#include <exception>
#include <string>

#include "platform/core/log.h"

namespace orvane::user_data {
namespace {

const std::string kPreferenceKey(kMapUsageDaysPreference);

}  // namespace

void MapUsageStats::addMapUsage(std::string_view day, std::string_view usageKey, std::int64_t seconds) {
  user_data::addMapUsage(tally_, day, usageKey, seconds);
  usageChanged_ = true;
}

void MapUsageStats::removeMapUsageDay(std::string_view day) {
  if (const auto found = tally_.find(day); found != tally_.end()) tally_.erase(found);
  usageChanged_ = true;
}

void MapUsageStats::loadMapUsageStats() {
  const std::optional<std::string> stored = preferences_.getString(kPreferenceKey);
  if (!stored || stored->empty()) return;
  try {
    mergeStoredMapUsageText(tally_, *stored);
  } catch (const std::exception& error) {
    platform::logLine(std::string("Map usage stats unreadable: ") + error.what());
  }
}

void MapUsageStats::saveMapUsageStats() {
  if (!usageChanged_) return;
  // Cleared before the write, so that a count added meanwhile is written by the next save.
  usageChanged_ = false;
  try {
    preferences_.setString(kPreferenceKey, storedMapUsageText(tally_));
    preferences_.flush();
    if (const auto problem = preferences_.problem();
        problem && (problem->kind == platform::PreferencesProblemKind::unwritable ||
                    problem->kind == platform::PreferencesProblemKind::locked)) {
      throw std::runtime_error(problem->detail);
    }
  } catch (const std::exception& error) {
    usageChanged_ = true;
    platform::logLine(std::string("Map usage stats not saved: ") + error.what());
  }
}

}  // namespace orvane::user_data
