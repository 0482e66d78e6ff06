#pragma once

#include <string>

namespace orvane::weather {

// "1.23 m", or under the US unit system of DisplaySettings the value in feet
// ("4.04 ft"), with `decimals` decimals.
std::string formatTideHeight(double metres, int decimals = 2);

}  // namespace orvane::weather
