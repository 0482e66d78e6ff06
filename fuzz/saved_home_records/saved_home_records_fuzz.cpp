// Fuzzes the reading of the synced home preferences: the region names table
// and the blocked-hosts object. Text that is no list must fail with
// std::invalid_argument alone; every key read back is rounded down to four
// decimals (rounding it again changes nothing), and every host kept lies within the 30 days before now.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "home/shell/core/saved_home_records.h"
#include "support/finding.h"

namespace {

using orvane::fuzz::finding;

constexpr std::int64_t kNow = 1'750'000'000'000;
constexpr std::int64_t kThirtyDays = 30LL * 24 * 60 * 60 * 1000;

// A key's numbers are already rounded: they give the same key again.
bool onFourDecimals(double value) { return orvane::home::regionNameKey(value, value).first == value; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    for (const auto& [key, name] : orvane::home::decodeRegionNames(text)) {
      if (std::isfinite(key.first) && !onFourDecimals(key.first)) finding("a first bound keeps more than four decimals");
      if (std::isfinite(key.second) && !onFourDecimals(key.second)) finding("a last bound keeps more than four decimals");
    }
  } catch (const std::invalid_argument&) {
  }
  for (const auto& [host, at] : orvane::home::freshGeoBlockedHosts(text, kNow, {"known.example"})) {
    if (host == "known.example") finding("a known host was added again");
    if (kNow - at >= kThirtyDays) finding("a host older than 30 days was kept: " + host);
  }
  return 0;
}
