#pragma once

#include <cstdint>

namespace orvane::weather {

// The colour of a Kp value (0xAARRGGBB), first match: up to 4.33 #92D050, up
// to 5.33 #F6EB14, up to 6.33 #FFC800, up to 7.33 #FF9600, up to 8.67 #FF0000,
// up to 9 #C80000, above 9 #F2F2F2.
std::uint32_t kpColour(double kp);

}  // namespace orvane::weather
