#pragma once

#include <string>
#include <string_view>

namespace orvane::common::inline format {

// An interval between shots in seconds, rounded to a tenth: below a minute
// and not whole, with one decimal and the locale's second unit ("2.5s",
// "2.5秒"); otherwise as formatDurationHms writes it ("2s", "1m 30s"). "—"
// when negative or not finite.
std::string formatIntervalSeconds(std::string_view localeName, double seconds);

}  // namespace orvane::common::format
