#pragma once

#include <string>

namespace orvane::common::inline format {

// A metric distance for focus and optics figures: "∞" when not finite; under
// 1 m in centimetres with one decimal ("45.0 cm"); from 1000 m in kilometres
// with two decimals ("1.25 km"); else metres, whole when whole, one decimal
// when that is exact, else two ("3 m", "2.5 m", "2.25 m").
std::string formatMetricDistance(double metres);

}  // namespace orvane::common::format
