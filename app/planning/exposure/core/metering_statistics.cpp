#include "planning/exposure/core/metering_statistics.h"

#include <algorithm>
#include <cmath>

#include "planning/exposure/core/srgb_level.h"

namespace orvane::planning {

namespace {

constexpr double kNoLightStops = 6;

// Descending, with a NaN above every number: a broken reading then shows as a NaN gap
// instead of being hidden behind the valid ones.
bool brighterFirst(double a, double b) {
  if (std::isnan(a)) return !std::isnan(b);
  return !std::isnan(b) && a > b;
}

bool positiveOrNan(double v) { return v > 0 || std::isnan(v); }

}  // namespace

double clippedFraction(const RegionMetering& region) {
  return region.pixelCount > 0 ? static_cast<double>(region.clippedPixelCount) / region.pixelCount : 0;
}

double stopsToTarget(const RegionMetering& region, int targetLevel) {
  const double linear = srgbLevelToLinear(region.brightestPercentile());
  if (!(linear > 0)) return kNoLightStops;
  return std::log2(srgbLevelToLinear(targetLevel) / linear);
}

double peakGapStops(std::vector<double> brightness) {
  if (brightness.size() < 2) return 0;
  std::partial_sort(brightness.begin(), brightness.begin() + 2, brightness.end(), brighterFirst);
  const double largest = brightness[0];
  const double second = brightness[1];
  if (!positiveOrNan(largest) || !positiveOrNan(second)) return 0;
  return std::log2(largest / second);
}

}  // namespace orvane::planning
