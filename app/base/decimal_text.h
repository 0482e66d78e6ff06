#pragma once

#include <string>

namespace orvane::base {

// Texts of numbers that never depend on the process locale (the C library's
// printf family follows LC_NUMERIC, which Qt sets from the user's locale).

// `value` with exactly `fractionDigits` digits after the point, correctly
// rounded ("NaN", "Infinity", "-Infinity" for non-finite values).
std::string fixedDecimalsText(double value, int fractionDigits);

// `value` rounded to `fractionDigits` decimals by writing it with that many
// digits and reading the text back.
double roundedThroughText(double value, int fractionDigits);

// The default text of a double: the shortest digits that read back as the same
// value; plain notation from 1e-6 up to below 1e21, where a whole number keeps
// ".0" (45.0), exponent notation outside ("1e-7", "1.5e+21").
std::string shortestDoubleText(double value);

// Six decimals with the trailing zeros and a bare trailing point removed
// (10 -> "10", 7.25 -> "7.25"); a non-finite value gives its default text.
std::string trimmedSixDecimals(double value);

}  // namespace orvane::base
