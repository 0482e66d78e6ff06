/*
 * Formats whole degrees and tests whether a peak run covers the year.
 */
#include "planning/deep_sky/core/year_visibility_texts.h"

#include <cmath>

namespace orvane::planning {

std::string formatWholeDegrees(double degrees) {
  const long long whole = std::llround(degrees);
  // Tested after rounding, so -0.4 gives 0° without a sign.
  if (whole < 0) return "\u2212" + std::to_string(-whole) + "°";
  return std::to_string(whole) + "°";
}

bool peakRunSpansYear(const NightTargetYear& visibility) {
  const int nights = static_cast<int>(visibility.nights.size());
  if (nights == 0 || visibility.peakStart < 0 || visibility.peakEnd < 0) return false;
  // Handles a run that wraps: with 365 nights, start 360 and end 4 give 10.
  const int span = ((visibility.peakEnd - visibility.peakStart) % nights + nights) % nights + 1;
  return span >= nights;
}

}  // namespace orvane::planning
