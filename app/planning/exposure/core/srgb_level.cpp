/*
 * Decodes sRGB values to linear light, using a straight segment near black and a power curve
 * above.
 */
#include "planning/exposure/core/srgb_level.h"

#include <algorithm>
#include <cmath>

namespace orvane::planning {

double srgbToLinear(double v) {
  return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

double srgbLevelToLinear(int level) {
  return srgbToLinear(std::clamp(level, 0, 255) / 255.0);
}

}  // namespace orvane::planning
