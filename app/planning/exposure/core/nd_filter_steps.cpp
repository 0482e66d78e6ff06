#include "planning/exposure/core/nd_filter_steps.h"

#include <cmath>
#include <cstdio>

#include "planning/exposure/core/exposure_ladders.h"

namespace orvane::planning {

const std::vector<NdFilterStep>& ndFilterSteps() {
  static const std::vector<NdFilterStep> steps = [] {
    std::vector<NdFilterStep> list;
    for (int stops = 0; stops <= 16; ++stops) list.push_back({stops});
    return list;
  }();
  return steps;
}

std::optional<NdFilterStep> ndStepForStops(std::optional<std::int64_t> stored) {
  if (!stored) return std::nullopt;
  for (const NdFilterStep& step : ndFilterSteps()) {
    if (step.stops == *stored) return step;
  }
  return std::nullopt;
}

std::string ndFilterLabel(NdFilterStep step, const std::string& noFilterText) {
  if (step.stops <= 0) return noFilterText;
  return "ND" + std::to_string(std::int64_t{1} << step.stops);
}

NdExposureFigures ndExposureFigures(double meteredSeconds, NdFilterStep first, NdFilterStep stacked) {
  NdExposureFigures out;
  out.totalStops = first.stops + stacked.stops;
  out.seconds = meteredSeconds * std::exp2(out.totalStops);
  out.nearestSeconds = nearestShutterSpeed(out.seconds);
  out.bulb = out.seconds > 30;
  return out;
}

std::string ndExactSecondsText(double seconds) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f s", seconds >= 10 ? 0 : 2, seconds);
  return buffer;
}

}  // namespace orvane::planning
