#pragma once

#include <string>

namespace orvane::planning {

// Metres as text in the display unit (feet = metres × 3.28084 when `usFeet`):
// "∞" when not finite; from 100 a whole number; below, a whole number when
// whole, one decimal when one suffices, else two decimals.
std::string formatLengthOrInfinity(double metres, bool usFeet);

// The unit word of those texts: "ft" or "m".
std::string lengthUnitWord(bool usFeet);

}  // namespace orvane::planning
