#include "planning/summits/core/cloud_sea_hourly_chart.h"

#include <algorithm>

namespace orvane::planning {

double cloudSeaBarWidth(double width) { return std::max(width / 24 - 3, 3.0); }

double cloudSeaBarRadius(double width) { return std::min(cloudSeaBarWidth(width) / 2, 3.0); }

double cloudSeaBarHeight(double score) { return score * 23 + 5; }

std::optional<double> cloudSeaBarLeft(double hour, double minute, double width) {
  const double g = cloudSeaBarWidth(width);
  const double highest = width - g - 1;
  if (highest < 1) return std::nullopt;
  return std::clamp((hour + minute / 60) / 24 * width - g / 2, 1.0, highest);
}

std::optional<double> cloudSeaAxisLabelLeft(int hour, double labelWidth, double width) {
  if (labelWidth > width) return std::nullopt;
  return std::clamp(hour * width / 24 - labelWidth / 2, 0.0, width - labelWidth);
}

}  // namespace orvane::planning
