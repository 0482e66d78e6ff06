#pragma once

#include <map>
#include <string_view>

namespace orvane::weather {

// The SIDC estimated international sunspot number: data lines of year,
// month, day, decimal year and the estimated number, "#" and "*" lines
// skipped. Day key (dayOfYearKey) -> sunspot number; a later line of the
// same day overwrites.
std::map<int, int> parseEisn(std::string_view text);

}  // namespace orvane::weather
