#include "common/lists/core/card_columns.h"

#include <algorithm>
#include <cmath>

namespace orvane::common::inline lists {

int cardColumnCount(double width) {
  if (!std::isfinite(width)) return 1;
  const double columns = std::floor((width + kCardColumnGap) / kCardColumnStep);
  return static_cast<int>(std::clamp(columns, 1.0, static_cast<double>(kCardColumnsMax)));
}

int cardColumnsMaxWidth(int columns) { return columns * kCardColumnMaxWidth + (columns - 1) * kCardColumnGap; }

}  // namespace orvane::common::lists
