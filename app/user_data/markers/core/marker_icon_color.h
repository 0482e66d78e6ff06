#pragma once

#include <cstdint>

namespace orvane::user_data {

// The tint of a marker icon id as 0xRRGGBB: the thirteen general markers
// each in the colour their labels name, then one colour per category
// (terrain, camera, travel, building, nature); grey for anything else.
std::uint32_t markerIconColor(int iconId);

}  // namespace orvane::user_data
