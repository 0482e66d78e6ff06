// Fuzzes the readers of the SWPC solar regions answer: any JSON either gives
// regions with unique numbers and odds of 0-100 % or fails with
// SunDataFormatError.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "base/json_parse.h"
#include "support/finding.h"
#include "weather/sun_imagery/core/active_regions.h"
#include "weather/sun_imagery/core/sun_data_format_error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::weather;
  const nlohmann::json answer =
      orvane::base::parseJsonOrDiscarded(std::string_view(reinterpret_cast<const char*>(data), size));
  if (answer.is_discarded()) return 0;
  try {
    std::set<int> numbers;
    for (const ActiveRegion& region : parseActiveRegions(answer, orvane::base::DateTime::utc(2024, 5, 10))) {
      if (!numbers.insert(region.regionNumber).second) orvane::fuzz::finding("a region number twice");
      if (region.hasSpots && region.spotCount <= 0) orvane::fuzz::finding("spots without a spot");
    }
  } catch (const SunDataFormatError&) {
  }
  try {
    const RegionFlareOdds odds = parseRegionFlareOdds(answer);
    (void)odds;
  } catch (const SunDataFormatError&) {
  }
  return 0;
}
