/*
 * Formats a tolerance in degrees with as few decimals as it needs, up to two.
 */
#include "map/painters/core/angle_tolerance_text.h"

#include <cmath>
#include <cstdio>

namespace orvane::map {

std::string formatAngleTolerance(double degrees) {
  if (!(degrees > 0)) return "0°";
  const auto whole = [](double v) { return std::abs(v - std::round(v)) < 1e-9; };
  // 2 gives "±2°", 0.5 "±0.5°" and 0.25 "±0.25°".
  const int decimals = whole(degrees) ? 0 : whole(degrees * 10) ? 1 : 2;
  char text[64];
  std::snprintf(text, sizeof text, "±%.*f°", decimals, degrees);
  return text;
}

}  // namespace orvane::map
