#pragma once

#include <string>

namespace orvane::weather {

// A wind speed given in km/h as text in the wind unit of the display
// settings: "12 km/h", "3.3 m/s", "7 mph", "6 kn" or "2 Bft".
std::string formatWindSpeed(double kmh);

}  // namespace orvane::weather
