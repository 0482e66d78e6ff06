#pragma once

#include <cstdint>

namespace orvane::weather {

// The colour of a Kp value (0xAARRGGBB), first match: up to 4.33 #92D050, up
// to 5.33 #F6EB14, up to 6.33 #FFC800, up to 7.33 #FF9600, up to 8.67 #FF0000,
// up to 9 #C80000, above 9 #F2F2F2.
std::uint32_t kpColour(double kp);

// The Kp equivalent of a 3-hour ap value, interpolated within the standard ap
// bands (Kp 0 = ap 0-2 ... Kp 9 = ap 331-400): below 0 gives 0, 401 and above
// give 9, and ap 400 reaches 10 at the end of the last band, which kpColour
// draws in the colour above 9.
double apToKp(int ap);

}  // namespace orvane::weather
