#pragma once

#include <string>

namespace orvane::planning {

// Every length of the measure tool is held in metres; these convert the
// lengths the user types and sees (feet = metres × 3.28084 when `usFeet`).
double toMetres(double shown, bool usFeet);
double fromMetres(double metres, bool usFeet);

// Metres as text in the display unit: "∞" when not finite; from 100 a whole
// number; below, a whole number when whole, one decimal when one suffices,
// else two decimals.
std::string formatLengthOrInfinity(double metres, bool usFeet);

// The unit word of those texts: "ft" or "m".
std::string lengthUnitSuffix(bool usFeet);

}  // namespace orvane::planning
