#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace orvane::common::inline sky {

// The colours of the light-pollution layer (0xAARRGGBB), from the darkest
// skies to the brightest.
inline constexpr std::array<std::uint32_t, 14> kLightPollutionPalette = {
    0xFF222222, 0xFF494949, 0xFF847F7C, 0xFF000099, 0xFF0000FF, 0xFF0092CE, 0xFF009900,
    0xFFBFBF00, 0xFFFFFF00, 0xFFCC0000, 0xFFFF0000, 0xFFE370FF, 0xFFE3C3FF, 0xFFFFFFFF,
};

// The class limits of the layer in µcd/m², each about double the one before.
inline constexpr std::array<double, 13> kLightPollutionThresholds = {1.74, 3.48, 6.96, 13.9, 27.8, 55.7, 111,
                                                                    223,  445,  890,  1780, 3560, 7130};

// The radiance ramp of the night-lights (visible infrared) layer
// (0xAARRGGBB), from no light to the brightest.
inline constexpr std::array<std::uint32_t, 8> kNightLightsLegendRamp = {
    0xFF000000, 0xFF0B2C6F, 0xFF20998F, 0xFF00DB00, 0xFFFFFF00, 0xFFEDA113, 0xFFC2523C, 0xFFAF0013,
};

// The palette index (0 to 13) of an artificial sky brightness in mcd/m²: the
// first of the layer's thresholds that the brightness in µcd/m² stays below,
// 13 above the last (and for a value that is not a number).
std::size_t lightPollutionColourIndex(double brightness);

}  // namespace orvane::common::sky
