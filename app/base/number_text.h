#pragma once

#include <string>

namespace orvane::base {

// The ways the display texts write plain numbers. All use "." as the decimal
// mark whatever the process locale, and write NaN and infinities as "NaN",
// "Infinity" and "-Infinity".

// The nearest integer, halves away from zero, without decimals (2.5 gives 3,
// -0.4 gives 0).
std::string roundedText(double value);

// Exactly `decimals` decimals (0-20), rounded on the double's exact value with
// exact halves away from zero (0.125 with 2 gives 0.13; 1.005 with 2 gives 1.00
// because that double lies below 1.005). A negative value keeps its sign even
// when the digits are all 0 (-0.04 with 1 gives -0.0).
std::string fixedText(double value, int decimals);

// roundedText for a whole number, else fixedText with one decimal.
std::string trimmedText(double value);

// The shortest plain decimal text (no exponent) that reads back as the same
// double: 0.1 gives 0.1, 1e-7 gives 0.0000001.
std::string shortestDecimalText(double value);

// The decimal text of an integer, left-padded with "0" to at least `width`
// characters (7 with width 2 gives 07; -5 stays -5).
std::string zeroPadded(long long value, std::size_t width);

}  // namespace orvane::base
