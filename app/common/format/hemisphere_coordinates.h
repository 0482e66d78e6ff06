#pragma once

#include <string>
#include <string_view>

namespace orvane::common::inline format {

// One coordinate (degrees) with a hemisphere letter: the positive letter for 0
// and more ("N", "E"), else the negative one ("S", "W").

// |value| with `decimals` decimals, "°", the letter: 37.774900°N.
std::string formatDecimalHemisphere(std::string_view positive, std::string_view negative, int decimals, double value);
// Whole degrees, "°", minutes with three decimals padded to six characters,
// "′", the letter: 37°46.494′N, 5°07.500′E.
std::string formatDdm(std::string_view positive, std::string_view negative, double value);
// Degrees, minutes and seconds from the rounded whole seconds: 37°46'30"N.
// Both forms read "—" for a value that is not a finite number.
std::string formatDms(std::string_view positive, std::string_view negative, double value);

}  // namespace orvane::common::format
