#pragma once

#include <string>

namespace orvane::map {

// An alignment tolerance as text: "0°" for 0 or less, else "±" and the value
// with no decimals when whole, one when ten times it is whole, else two, then "°".
std::string formatAngleTolerance(double degrees);

}  // namespace orvane::map
