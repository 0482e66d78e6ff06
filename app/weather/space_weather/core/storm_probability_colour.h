#pragma once

#include <cstdint>
#include <optional>

namespace orvane::weather {

// The colour (ARGB) of a storm probability in percent in the geomagnetic
// forecast table: over 59 orange, 35 to 59 yellow, 15 to 34 light green;
// none under 15, where the table uses the palette's dim text.
std::optional<std::uint32_t> probabilityColour(int percent);

}  // namespace orvane::weather
