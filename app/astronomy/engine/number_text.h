#pragma once

#include <string>

namespace orvane::astro {

// The shortest text that reads back as the same double, whole numbers without
// decimals ("91", "90.000001", "1e+300"); "NaN", "Infinity", "-Infinity".
std::string roundTripNumberText(double value);

// The shortest text that reads back as the same double, with ".0" after a
// whole number ("91.0", "-0.25", "1e+300"); "NaN", "Infinity", "-Infinity".
std::string shortestNumberText(double value);

}  // namespace orvane::astro
