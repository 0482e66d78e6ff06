#pragma once

#include <cstdint>

namespace orvane::weather {

// The colour (0xAARRGGBB) of a Kp value by its geomagnetic storm level, read
// unclamped: below 4 #66BB6A, from 4 #9CCC65, from 5 #FDD835, from 6 #FB8C00,
// from 7 #E53935, from 8 #B71C1C. The Kp bars of the forecast charts and the
// aurora card's Kp chip.
std::uint32_t kpStormColour(double kp);

}  // namespace orvane::weather
