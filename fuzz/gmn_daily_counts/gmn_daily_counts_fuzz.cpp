// Fuzzes the reading of the meteor network data store's daily counts
// (parseGmnDailyCounts): any text either reads as counts of days, none
// negative, or fails with GmnDailyCountsFormatError naming its source;
// nothing else may escape.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "planning/meteors/core/gmn_daily_counts.h"
#include "support/finding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    for (const orvane::planning::ObservedDayCount& day : orvane::planning::parseGmnDailyCounts(text, "fuzz")) {
      if (day.count < 0) orvane::fuzz::finding("a negative count");
    }
  } catch (const orvane::planning::GmnDailyCountsFormatError& error) {
    if (std::string(error.what()).rfind("fuzz: ", 0) != 0) orvane::fuzz::finding("the error does not name its source");
  } catch (const std::exception& error) {
    orvane::fuzz::finding(std::string("parseGmnDailyCounts threw another error: ") + error.what());
  }
  return 0;
}
