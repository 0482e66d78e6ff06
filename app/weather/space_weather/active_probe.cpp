#include "weather/space_weather/active_probe.h"

#include "base/text_trim.h"
#include "common/net/card_cache_keys.h"

namespace orvane::weather {
namespace {

constexpr const char* kCacheKind = "space_weather";

std::optional<std::string>& memo() {
  static std::optional<std::string> name;
  return name;
}

}  // namespace

void storeActiveProbe(const std::string& name) {
  const std::string trimmed(base::trimmedText(name));
  if (trimmed.empty()) return;
  memo() = trimmed;
  common::storeCardCache(kActiveProbeCacheKey, trimmed, kCacheKind);
}

std::optional<std::string> loadActiveProbe() {
  if (memo()) return memo();
  const auto entry = common::peekCardCache(kActiveProbeCacheKey, kCacheKind);
  if (!entry) return std::nullopt;
  const std::string trimmed(base::trimmedText(entry->body));
  if (trimmed.empty()) return std::nullopt;
  memo() = trimmed;
  return trimmed;
}

void forgetActiveProbeForTesting() { memo().reset(); }

}  // namespace orvane::weather
