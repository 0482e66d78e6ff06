#pragma once

#include <array>
#include <cstdint>

namespace orvane::common {

// Red, green and blue, each 0..1.
using UnitColour = std::array<double, 3>;

// The grey of clouds lit by the sky: brightness f from the Sun's altitude
// (0.62 from 6 degrees, 0.5 + 0.12 alt / 6 on 0..6, 0.1 + 0.4 (alt / 12 + 1)
// on -12..0, 0.1 below), brightened by a glow `glowAngle` degrees up with
// `glowStrength` (0..1; the Moon's altitude and illumination on the sky):
// g = strength x 0.22 x sin(angle) while the angle is above 0, l = f + g (1 - f),
// colour (0.72 l, 0.78 l, 0.9 l). The camera-cloud layers and the viewfinder's
// sky shade clouds alike with it.
UnitColour sunlitCloudTint(double sunAltitude, double glowAngle = -90, double glowStrength = 0);

// Opaque 0xFFRRGGBB of channels 0..1 (clamped, rounded; not a number is 0).
std::uint32_t argbFromUnit(const UnitColour& colour);

}  // namespace orvane::common
