#pragma once

#include <string>

namespace orvane::planning {

// The value with `decimals` decimals (fixed notation, halves away from zero),
// without a trailing ".0": 20.0 with one decimal gives 20, 22.5 gives 22.5,
// 8.0 with none gives 8.
std::string formatDecimalTrimmed(double value, int decimals);

// formatDecimalTrimmed with one decimal: 8.0 gives 8, 9.4 stays 9.4.
inline std::string formatOneDecimalTrimmed(double value) { return formatDecimalTrimmed(value, 1); }

}  // namespace orvane::planning
