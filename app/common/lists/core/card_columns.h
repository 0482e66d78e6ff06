#pragma once

namespace orvane::common::inline lists {

// Cards are dealt into columns of at most kCardColumnMaxWidth, kCardColumnGap apart.
inline constexpr int kCardColumnGap = 14;
inline constexpr int kCardColumnMaxWidth = 520;
inline constexpr int kCardColumnStep = 354;
inline constexpr int kCardColumnsMax = 4;

// How many card columns fit in `width`: (width + 14) / 354 whole, 1 to 4; 1
// when the width is not a finite number.
int cardColumnCount(double width);

// The widest the row of `columns` columns may be: each column at most 520
// wide, 14 between them.
int cardColumnsMaxWidth(int columns);

}  // namespace orvane::common::lists
