// Fuzzes the readers of request counts that come from other devices through
// the synchronised user data, and of the stored counts and alert levels: any
// bytes give counts above 0 under parsable names, or none, and never throw.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "map/engines/providers/core/provider_usage.h"
#include "map/engines/providers/core/provider_usage_alerts.h"
#include "support/finding.h"

namespace {

void checkCounts(const orvane::map::ProviderUsage& usage) {
  for (const auto& [id, days] : usage) {
    if (days.empty()) orvane::fuzz::finding("a provider without counts was kept");
    for (const auto& [key, count] : days) {
      if (count <= 0) orvane::fuzz::finding("a count of 0 or below was kept");
      (void)orvane::map::parseUsageDayKey(key);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    if (const auto record = orvane::map::readUsageRecord(text)) {
      checkCounts(*record);
      // What a device writes reads back the same.
      if (orvane::map::readUsageRecord(orvane::map::usageRecordJson(*record)) != record) {
        orvane::fuzz::finding("a usage record did not read back as written");
      }
    }
    if (const auto stored = orvane::map::readUsageJson(text)) checkCounts(*stored);
    (void)orvane::map::readUsageAlertLevels(text);
    (void)orvane::map::parseUsageDayKey(text);
  } catch (const std::exception& error) {
    orvane::fuzz::finding(std::string("a usage reader threw: ") + error.what());
  }
  return 0;
}
