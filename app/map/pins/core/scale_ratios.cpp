/*
 * Applies a resize factor to two ratios, limiting the factor itself so that a uniform resize keeps
 * the proportions.
 */
#include "map/pins/core/scale_ratios.h"

#include <algorithm>
#include <cmath>

namespace orvane::map {

bool ScaleRatios::changed() const { return std::fabs(width - 1) > 1e-8 || std::fabs(height - 1) > 1e-8; }

ScaleRatios scaleRatios(const ScaleRatios& ratios, bool uniform, double factor) {
  if (!std::isfinite(factor) || factor <= 0) return ratios;
  // These are limits for the factor, not the ratio: at width 50 it may run from 0.0002 to 2.
  double low = 0.01 / ratios.width;
  double high = 100 / ratios.width;
  if (uniform) {
    low = std::max(low, 0.01 / ratios.height);
    high = std::min(high, 100 / ratios.height);
  }
  const double f = std::clamp(factor, low, std::max(low, high));
  return uniform ? ScaleRatios{ratios.width * f, ratios.height * f} : ScaleRatios{ratios.width * f, ratios.height};
}

}  // namespace orvane::map
