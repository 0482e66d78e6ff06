#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "astronomy/engine/body.h"
#include "planning/deep_sky/core/night_target_year.h"

namespace orvane::planning {

// Everything one year's computation needs, copied into the worker.
struct NightTargetYearInput {
  double raDegrees = 0;  // J2000
  double decDegrees = 0;
  std::optional<astro::Body> body;  // a solar-system target moves; the direction is then unused
  double latitude = 0;
  double longitude = 0;
  int year = 0;
  NightLimits rules;
  // 12:00 local time on January 1 + j days, j = 0 .. days of the year: one more
  // start than nights, the last closing the last night.
  std::vector<std::int64_t> nightStartsMs;
  std::vector<double> horizonProfile;  // evenly spaced over the full circle; may be empty
};

// The number of nights of the input: its starts less one (none for fewer than two).
int nightCount(const NightTargetYearInput& input);

// A sample table cell's bounds, in hundredths of a degree.
inline constexpr double kNightTargetSampleLimit = 32000;

// Up to 3 weeks of 7 nights with the most counted minutes (nightScore), best
// first, the earlier on a tie; none below 1 minute, none starting within 14
// nights of a picked one; none with fewer than 7 nights.
std::vector<NightTargetWeek> topWeeks(const std::vector<NightTargetDay>& nights, bool planet);

// The three consecutive months (wrapping past December) with the most counted
// minutes, night j counting for the month of 1 January of `year` + j days; the
// earliest start on a tie; none when no night counts any.
std::vector<int> bestMonths(const std::vector<NightTargetDay>& nights, int year, bool planet);

// The nights 1 .. n − 2 whose Moon fraction is below the night before's and
// not above the night after's.
std::vector<int> newMoonNights(const std::vector<NightTargetDay>& nights);

// The target's night-by-night visibility over the year: the five-minute grids,
// the dark, moonless and moonlit minutes of each night, the slot range worth
// drawing, the best weeks and months, the new-Moon nights and the peak run.
NightTargetYear computeNightTargetYearTables(const NightTargetYearInput& input);

}  // namespace orvane::planning
