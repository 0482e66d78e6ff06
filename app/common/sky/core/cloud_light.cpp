/*
 * Computes a cloud colour from the Sun's altitude and an optional second glow, and packs unit
 * colours into opaque 32-bit values.
 */
#include "common/sky/core/cloud_light.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

namespace orvane::common {

UnitColour sunlitCloudTint(double sunAltitude, double glowAngle, double glowStrength) {
  double f = 0.1;
  if (sunAltitude >= 6) {
    f = 0.62;
  } else if (sunAltitude >= 0) {
    f = 0.5 + 0.12 * sunAltitude / 6;
  } else if (sunAltitude >= -12) {
    f = 0.1 + 0.4 * (sunAltitude / 12 + 1);
  }
  double g = 0;
  if (glowAngle > 0) g = std::clamp(glowStrength, 0.0, 1.0) * 0.22 * std::sin(glowAngle * std::numbers::pi / 180);
  // The glow fills part of the remaining darkness: f 0.3 and g 0.11 give 0.377.
  const double l = std::clamp(f + g * (1 - f), 0.0, 1.0);
  return {0.72 * l, 0.78 * l, 0.9 * l};
}

std::uint32_t argbFromUnit(const UnitColour& colour) {
  std::uint32_t argb = 0xFF000000u;
  for (std::size_t i = 0; i < 3; ++i) {
    // Tested before clamping, because clamp passes a NaN through and lround has no defined result
    // for it.
    const double channel = std::isnan(colour[i]) ? 0.0 : std::clamp(colour[i], 0.0, 1.0);
    argb |= static_cast<std::uint32_t>(std::lround(channel * 255)) << (16 - 8 * i);
  }
  return argb;
}

}  // namespace orvane::common
