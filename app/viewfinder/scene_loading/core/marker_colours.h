#pragma once

#include <cstdint>

namespace orvane::viewfinder {

// The colour (ARGB) of a marker of the scene by its icon id: the twelve
// colour icons, grey for the rest of the first hundred, then one colour per
// hundred of terrain, travel (the camera-like travel icons apart), building
// and nature icons; grey for any other id.
std::uint32_t markerColourForIcon(std::int64_t iconId);

}  // namespace orvane::viewfinder
