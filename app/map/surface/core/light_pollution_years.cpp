/*
 * Picks an offered year by membership test, then by a walk down the list.
 */
#include "map/surface/core/light_pollution_years.h"

#include <algorithm>

namespace orvane::map {

bool isLightPollutionYear(int year) {
  return std::find(kLightPollutionYears.begin(), kLightPollutionYears.end(), year) != kLightPollutionYears.end();
}

int lightPollutionDataYear(std::optional<int> requestedYear, std::optional<int> planningYear) {
  if (requestedYear && isLightPollutionYear(*requestedYear)) return *requestedYear;
  const int year = planningYear.value_or(kLightPollutionYears.front());
  // The list runs newest first, so the first match is the nearest earlier year: planning year 2030
  // gives 2025, and 2010 falls through to 2012.
  for (int offered : kLightPollutionYears) {
    if (offered <= year) return offered;
  }
  return kLightPollutionYears.back();
}

}  // namespace orvane::map
