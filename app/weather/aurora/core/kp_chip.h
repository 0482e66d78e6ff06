#pragma once

#include <cstdint>

namespace orvane::weather {

// The colour (0xAARRGGBB) of the aurora card's Kp chip: below 4 #66BB6A,
// from 4 #9CCC65, from 5 #FDD835, from 6 #FB8C00, from 7 #E53935, from 8
// #B71C1C.
std::uint32_t auroraKpChipColour(double kp);

}  // namespace orvane::weather
