#pragma once

#include <cstdint>
#include <optional>

namespace orvane::map {

// The colours of the home map's glyphs, 0xAARRGGBB.

// A marker pin's colour: #E53935 without a hue, else the hue (mod 360) at
// saturation 0.85 and value 0.9, opaque.
std::uint32_t markerPinColour(std::optional<double> hue);

// The relative luminance (sRGB, 0..1) of a colour.
double relativeLuminance(std::uint32_t argb);

// The halo behind the scale-bar bracket: white at alpha 200 behind a dark
// colour (luminance below 0.5), black at alpha 170 behind a light one.
std::uint32_t scaleBarBracketHalo(std::uint32_t colour);

}  // namespace orvane::map
