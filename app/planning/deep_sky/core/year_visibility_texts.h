#pragma once

#include <string>

#include "planning/deep_sky/core/night_target_year.h"

namespace orvane::planning {

// The year-visibility texts that need no locale.

// The value rounded to a whole number and "°"; a negative value starts with
// the minus sign "−" (20°, −18°).
std::string formatWholeDegrees(double degrees);

// Whether the run of nights around the year's peak covers every night:
// ((peakEnd − peakStart) mod nights) + 1 is at least the number of nights.
bool peakRunSpansYear(const NightTargetYear& visibility);

}  // namespace orvane::planning
