#pragma once

#include <string>
#include <string_view>

namespace orvane::weather {

// The fixed English label of a forecast variable key in the numbers view:
// the key without its first matching suffix of "_max", "_min", "_mean",
// "_sum", "_dominant", mapped to its label (an unknown base key stays as it
// is), then " Max", " Min", " Avg", " Sum" or " Dominant" for the suffix.
// "temperature_2m_max" reads "Temperature Max".
std::string dailyVariableLabel(std::string_view key);

}  // namespace orvane::weather
