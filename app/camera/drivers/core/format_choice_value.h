#pragma once

#include <optional>
#include <string>

namespace orvane::camera {

// A camera choice (an f-number, seconds, an ISO) as short text: "?" for
// none and for a value that is not finite; 100 and more without decimals;
// from 1 below 100 with two decimals, none when whole; below 1 with three
// significant digits ("0.500", "0.0125"; very small values as "1.25e-7").
std::string formatChoiceValue(std::optional<double> value);

}  // namespace orvane::camera
