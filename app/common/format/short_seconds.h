#pragma once

#include <string>
#include <string_view>

namespace orvane::common::inline format {

// A short interval in seconds (camera intervals, remote and capture screens):
// rounded to a tenth, below a minute and not whole it reads with one decimal
// and the locale's second unit ("2.5s", "2.5秒"); otherwise formatDurationHms
// of the unrounded seconds ("13s", "1m 00s"). "—" when negative or not finite.
std::string formatShortSeconds(std::string_view localeName, double seconds);

}  // namespace orvane::common::format
