#include "map/engines/providers/core/provider_usage_alerts.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "base/json_parse.h"

namespace orvane::map {

std::vector<UsageLimitEntry> usageLimitEntries() {
  std::vector<UsageLimitEntry> entries;
  for (const ProviderServiceCategory& category : providerServiceCategories()) {
    for (const ProviderServiceDefinition& provider : category.providers) {
      if (provider.freeMonthlyRequests && *provider.freeMonthlyRequests > 0) {
        entries.push_back({*provider.freeMonthlyRequests, false, &provider});
      }
      if (provider.freeDailyRequests && *provider.freeDailyRequests > 0) {
        entries.push_back({*provider.freeDailyRequests, true, &provider});
      }
    }
  }
  return entries;
}

int usageAlertLevel(std::int64_t used, std::int64_t limit) {
  if (limit <= 0) return 0;
  for (const int level : {100, 90, 80}) {
    if (used * 100 >= limit * level) return level;
  }
  return 0;
}

std::map<std::string, int> readUsageAlertLevels(const std::optional<std::string>& text) {
  std::map<std::string, int> levels;
  const auto json = base::parseJsonOrDiscarded<nlohmann::json>(text.value_or("{}"));
  if (json.is_discarded() || !json.is_object()) return levels;
  for (const auto& [key, value] : json.items()) {
    if (value.is_number_integer()) {
      const auto n = value.get<std::int64_t>();
      levels[key] = static_cast<int>(std::clamp<std::int64_t>(n, -1000, 1000));
    }
  }
  return levels;
}

std::string usageAlertLevelsJson(const std::map<std::string, int>& levels) { return nlohmann::json(levels).dump(); }

std::optional<UsageAlertDecision> decideUsageAlert(const UsageAlertPass& pass, const std::map<std::string, int>& levels) {
  std::vector<std::string> keys;
  keys.reserve(pass.entries.size());
  for (const UsageLimitEntry& entry : pass.entries) keys.push_back(pass.periodKey(entry) + "/" + entry.provider->id);
  for (std::size_t i = 0; i < pass.entries.size(); ++i) {
    const UsageLimitEntry& entry = pass.entries[i];
    if (!entry.provider->keyless && !pass.considered(*entry.provider)) continue;
    const std::int64_t used = pass.used(entry);
    const int level = usageAlertLevel(used, entry.limit);
    if (level == 0) continue;
    const auto shown = levels.find(keys[i]);
    if (shown != levels.end() && shown->second >= level) continue;
    return UsageAlertDecision{{entry.provider, used, entry.limit, level, entry.daily}, keys[i], keys};
  }
  return std::nullopt;
}

std::map<std::string, int> levelsAfterShowing(const UsageAlertDecision& decision, std::map<std::string, int> levels) {
  levels[decision.alertKey] = decision.alert.level;
  std::erase_if(levels, [&](const auto& entry) {
    return std::ranges::find(decision.currentKeys, entry.first) == decision.currentKeys.end();
  });
  return levels;
}

std::string_view usageAlertMessageKey(const ProviderUsageAlert& alert) {
  if (alert.daily) return alert.level >= 100 ? "cred_usage_alert_daily_limit" : "cred_usage_alert_daily_near";
  return alert.level >= 100 ? "cred_usage_alert_limit" : "cred_usage_alert_near";
}

}  // namespace orvane::map
