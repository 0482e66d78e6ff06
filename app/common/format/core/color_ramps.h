#pragma once

#include <cstdint>
#include <vector>

namespace orvane::common::inline format {

// Colours are 32-bit ARGB values (0xAARRGGBB), as QRgb holds them.

// One stop of a colour ramp.
struct ColorStop {
  double position = 0;
  std::uint32_t color = 0;
};

// The colour of an aircraft at an altitude in feet: a ramp from orange at the
// ground through yellow, green and blue to magenta at 40,000 ft, blended
// linearly between its stops.
std::uint32_t pickAltitudeColor(double feet);

// The altitude gradient of the map legend: pickAltitudeColor of 0, 5,000,
// 10,000, 20,000, 30,000 and 40,000 ft, in this order; computed once.
const std::vector<std::uint32_t>& altitudeLegendColors();

// The colour at a position of stops in ascending order: the end colours beyond
// the ends, else the linear blend of the two stops around it; transparent
// black for a NaN position. Throws std::invalid_argument for no stops.
std::uint32_t interpolateColorStops(const std::vector<ColorStop>& stops, double position);

}  // namespace orvane::common::format
