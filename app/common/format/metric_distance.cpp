#include "common/format/metric_distance.h"

#include <cmath>

#include "base/number_text.h"

namespace orvane::common::inline format {

std::string formatMetricDistance(double metres) {
  if (!std::isfinite(metres)) return "∞";
  if (metres < 1) return base::fixedTextTiesAway(metres * 100, 1) + " cm";
  if (metres >= 1000) return base::fixedTextTiesAway(metres / 1000, 2) + " km";
  if (metres == std::trunc(metres)) return base::roundedText(metres) + " m";
  const double tenths = metres * 10;
  if (tenths == std::trunc(tenths)) return base::fixedTextTiesAway(metres, 1) + " m";
  return base::fixedTextTiesAway(metres, 2) + " m";
}

}  // namespace orvane::common::format
