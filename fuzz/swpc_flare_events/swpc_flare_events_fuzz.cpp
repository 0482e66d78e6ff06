// Fuzzes the reader of the SWPC edited events: any JSON either gives X-ray
// flares with a class inside the window, one per region and peak minute, or
// fails with SunDataFormatError. The time reader takes the same bytes.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "base/json_parse.h"
#include "support/finding.h"
#include "weather/sun_imagery/core/sun_data_format_error.h"
#include "weather/sun_imagery/core/swpc_flare_events.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::weather;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (const auto time = parseSwpcTime(text); time && !time->isUtc()) orvane::fuzz::finding("a time not in UTC");
  const nlohmann::json answer = orvane::base::parseJsonOrDiscarded(text);
  if (answer.is_discarded()) return 0;
  const auto start = orvane::base::DateTime::utc(2024, 5, 10);
  const auto end = orvane::base::DateTime::utc(2024, 5, 11);
  try {
    std::set<std::pair<int, std::int64_t>> keys;
    for (const SolarFlare& flare : parseFlareEvents(answer, start, end)) {
      if (flare.flareClass.empty()) orvane::fuzz::finding("a flare without class");
      if (flare.peakTime < start || flare.peakTime > end) orvane::fuzz::finding("a flare outside the window");
      if (flare.region && *flare.region <= 0) orvane::fuzz::finding("a region number below 1");
      if (!keys.insert({flare.region.value_or(0), flare.peakTime.millisecondsSinceEpoch() / 60000}).second) {
        orvane::fuzz::finding("two flares of one region and minute");
      }
    }
  } catch (const SunDataFormatError&) {
  }
  return 0;
}
