#pragma once

#include <cstddef>
#include <string>

namespace orvane::base {

// Texts of plain numbers that never depend on the process locale (the C
// library's printf family follows LC_NUMERIC, which Qt sets from the user's
// locale). All use "." as the decimal mark and write NaN and infinities as
// "NaN", "Infinity" and "-Infinity".
//
// Two roundings meet here, and each function says which it does. Both round
// the double's exact binary value, so they differ only on exact ties (2.5,
// 0.125; not 2.675, which is stored just below): the display texts round ties
// away from zero, the coordinate texts of links, keys and stored points round
// ties to even, as the standard conversions do.

// The nearest integer, exact halves away from zero, without decimals (2.5
// gives 3, -0.4 gives 0).
std::string roundedText(double value);

// Exactly `decimals` decimals (0-20), exact halves away from zero (0.125 with
// 2 gives 0.13; 1.005 with 2 gives 1.00 because that double lies below 1.005).
// A negative value keeps its sign even when the digits are all 0 (-0.04 with 1
// gives -0.0).
std::string fixedTextTiesAway(double value, int decimals);

// Exactly `decimals` decimals (0-20), exact halves to the even digit (0.125
// with 2 gives 0.12, 0.375 gives 0.38). A negative value keeps its sign as in
// fixedTextTiesAway.
std::string fixedTextTiesEven(double value, int decimals);

// `value` rounded to `decimals` decimals (0-20), exact halves to even: the
// double that the text of fixedTextTiesEven reads back as. Non-finite values
// stay as they are.
double roundedTiesEven(double value, int decimals);

// roundedText for a whole number, else fixedTextTiesAway with one decimal
// (12 gives 12, 12.34 gives 12.3).
std::string wholeOrOneDecimalText(double value);

// fixedTextTiesEven with six decimals, without trailing zeros and a bare
// trailing point (10 gives 10, 7.25 gives 7.25).
std::string trimmedSixDecimals(double value);

// The shortest plain decimal text (no exponent) that reads back as the same
// double: 0.1 gives 0.1, 10 gives 10, 1e-7 gives 0.0000001.
std::string shortestDecimalText(double value);

// The default text of a double: the shortest digits that read back as the
// same value; plain notation from 1e-6 up to below 1e21, where a whole number
// keeps ".0" (45.0), exponent notation outside ("1e-7", "1.5e+21").
std::string shortestDoubleText(double value);

// The decimal text of an integer, left-padded with "0" to at least `width`
// characters (7 with width 2 gives 07; -5 stays -5).
std::string zeroPadded(long long value, std::size_t width);

}  // namespace orvane::base
