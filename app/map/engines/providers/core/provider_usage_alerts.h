#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "map/engines/providers/core/provider_catalogue.h"

namespace orvane::map {

// One free allowance of a provider: monthly or daily.
struct UsageLimitEntry {
  std::int64_t limit = 0;
  bool daily = false;
  const ProviderServiceDefinition* provider = nullptr;
};

struct ProviderUsageAlert {
  const ProviderServiceDefinition* provider = nullptr;
  std::int64_t used = 0;
  std::int64_t limit = 0;
  int level = 0;  // 80, 90 or 100
  bool daily = false;
};

// The allowances of the catalogue in catalogue order, per provider the
// monthly one before the daily one; only limits above 0.
std::vector<UsageLimitEntry> usageLimitEntries();

// 100, 90 or 80: the highest level that `used` reaches of `limit`; 0 below 80 %.
int usageAlertLevel(std::int64_t used, std::int64_t limit);

// The levels already shown by alert key ("2024-03/gpxz"): only members with
// integer values; none, broken or non-object text gives an empty map.
std::map<std::string, int> readUsageAlertLevels(const std::optional<std::string>& text);
std::string usageAlertLevelsJson(const std::map<std::string, int>& levels);

// What one alert pass decides: the first entry (in order) that reached a
// level above the one already shown for its period, and its alert key.
struct UsageAlertPass {
  std::vector<UsageLimitEntry> entries;
  // Whether the provider may be counted at all (key present, or keyless).
  std::function<bool(const ProviderServiceDefinition&)> considered;
  // The count of the entry's period over all devices.
  std::function<std::int64_t(const UsageLimitEntry&)> used;
  // The period key of the entry: month key, or day key for a daily entry.
  std::function<std::string(const UsageLimitEntry&)> periodKey;
};
struct UsageAlertDecision {
  ProviderUsageAlert alert;
  std::string alertKey;
  // The alert keys of the current periods of every entry.
  std::vector<std::string> currentKeys;
};
std::optional<UsageAlertDecision> decideUsageAlert(const UsageAlertPass& pass, const std::map<std::string, int>& levels);

// The levels after showing the decision: its level recorded, keys of past
// periods forgotten.
std::map<std::string, int> levelsAfterShowing(const UsageAlertDecision& decision, std::map<std::string, int> levels);

// The message key of an alert: daily or monthly, limit reached or near.
std::string_view usageAlertMessageKey(const ProviderUsageAlert& alert);

}  // namespace orvane::map
