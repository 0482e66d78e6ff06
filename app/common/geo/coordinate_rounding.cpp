#include "common/geo/coordinate_rounding.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace orvane::common::inline geo {

double roundCoordinate6(double value) {
  if (!std::isfinite(value)) return value;
  // Through decimal text, so the rounding is that of the written digits and
  // not of value * 1e6, which is inexact for large degrees.
  char text[64];
  std::snprintf(text, sizeof text, "%.6f", value);
  return std::strtod(text, nullptr);
}

bool sameCoordinate6(double a, double b) {
  const double difference = std::fabs(a - roundCoordinate6(b));
  return difference < 0.0000005;  // NaN compares false
}

}  // namespace orvane::common::geo
