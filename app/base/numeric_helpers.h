#pragma once

#include <initializer_list>
#include <span>

namespace orvane::base {

// The value rounded to `decimals` decimals (at most 18; negative counts round
// to tens, hundreds, ...): value × 10^decimals rounded half away from zero,
// divided back. Works on the double as it is, so 1.005 to 2 decimals gives 1.0.
double roundToDecimals(int decimals, double value);

// The element nearest to x, the earlier one on a tie. Throws std::out_of_range
// for an empty list.
double snapToNearest(std::span<const double> values, double x);
double snapToNearest(std::initializer_list<double> values, double x);

// The width of sheet content on a screen of the given width (logical pixels):
// 24 less from 480 on, at most 640.
double sheetContentWidth(double screenWidth);

}  // namespace orvane::base
