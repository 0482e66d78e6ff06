#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "astronomy/engine/body.h"
#include "planning/deep_sky/core/year_visibility.h"

namespace orvane::planning {

// Everything one year's computation needs, copied into the worker.
struct YearVisibilityInput {
  double raDegrees = 0;  // J2000
  double decDegrees = 0;
  std::optional<astro::Body> body;  // a solar-system target moves; the direction is then unused
  double latitude = 0;
  double longitude = 0;
  int year = 0;
  NightRules rules;
  // 12:00 local time on January 1 + j days, j = 0 .. days of the year: one more
  // start than nights, the last closing the last night.
  std::vector<std::int64_t> nightStartsMs;
  std::vector<double> horizonProfile;  // evenly spaced over the full circle; may be empty
};

// The number of nights of the input: its starts less one (none for fewer than two).
int nightCount(const YearVisibilityInput& input);

// The target's night-by-night visibility over the year: the five-minute grids,
// the dark, moonless and moonlit minutes of each night, the slot range worth
// drawing, the best weeks and months, the new-Moon nights and the peak run.
YearVisibility computeYearVisibilityFromInput(const YearVisibilityInput& input);

}  // namespace orvane::planning
