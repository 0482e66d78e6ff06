/*
 * Works out the long exposure behind two stacked ND filters and the texts shown for it. Stored
 * strengths are matched against one fixed list, so a value outside it gives no option.
 */
#include "planning/exposure/core/nd_filter_steps.h"

#include <cmath>
#include <cstdio>

#include "planning/exposure/core/exposure_ladders.h"

namespace orvane::planning {

const std::vector<NdFilterOption>& ndFilterOptions() {
  static const std::vector<NdFilterOption> steps = [] {
    std::vector<NdFilterOption> list;
    for (int stops = 0; stops <= 16; ++stops) list.push_back({stops});
    return list;
  }();
  return steps;
}

std::optional<NdFilterOption> ndOptionForStops(std::optional<std::int64_t> stored) {
  if (!stored) return std::nullopt;
  for (const NdFilterOption& step : ndFilterOptions()) {
    if (step.stops == *stored) return step;
  }
  return std::nullopt;
}

std::string ndFilterLabel(NdFilterOption step, const std::string& noFilterText) {
  if (step.stops <= 0) return noFilterText;
  return "ND" + std::to_string(std::int64_t{1} << step.stops);
}

NdExposureFigures ndExposureFigures(double meteredSeconds, NdFilterOption first, NdFilterOption stacked) {
  NdExposureFigures out;
  out.totalStops = first.stops + stacked.stops;
  // Stops add up while light factors multiply: 0.5 s behind 3 and 6 stops is 0.5 × 2^9 = 256 s,
  // which also sets bulb.
  out.seconds = meteredSeconds * std::exp2(out.totalStops);
  out.nearestSeconds = nearestShutterSpeed(out.seconds);
  out.bulb = out.seconds > 30;
  return out;
}

std::string ndExactSecondsText(double seconds) {
  char buffer[64];
  // Precision follows the unrounded value, so 9.996 prints as "10.00 s".
  std::snprintf(buffer, sizeof buffer, "%.*f s", seconds >= 10 ? 0 : 2, seconds);
  return buffer;
}

}  // namespace orvane::planning
