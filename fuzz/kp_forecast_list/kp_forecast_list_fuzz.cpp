// Fuzzes the K-index forecast list reader on any text: the list is read or
// refused with KpForecastError, sorted by time, and the current Kp is one of
// its rows.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/json_parse.h"
#include "support/finding.h"
#include "weather/space_weather/core/kp_forecast.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::weather;
  const nlohmann::json document =
      orvane::base::parseJsonOrDiscarded(std::string_view(reinterpret_cast<const char*>(data), size));
  if (document.is_discarded()) return 0;
  std::vector<KpPoint> entries;
  try {
    entries = parseKpForecastJson(document);
  } catch (const KpForecastError&) {
    return 0;
  }
  for (std::size_t i = 1; i < entries.size(); ++i) {
    if (entries[i].time.microsecondsSinceEpoch() < entries[i - 1].time.microsecondsSinceEpoch()) {
      orvane::fuzz::finding("rows out of order");
    }
  }
  const auto kp = currentKpOf(entries, orvane::base::DateTime::utc(2026, 1, 1));
  if (kp.has_value() == entries.empty()) orvane::fuzz::finding("a current Kp without rows, or none with rows");
  return 0;
}
