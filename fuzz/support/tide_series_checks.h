#pragma once

// What every tide reader's result must hold, whatever its input: finite
// heights, and time order where the reader sorts.
#include <algorithm>
#include <cmath>
#include <vector>

#include "support/finding.h"
#include "weather/tides/core/tide_data.h"

namespace orvane::fuzz {

// The window the readers that cut to one are given.
inline const base::DateTime kTideWindowFirst = base::DateTime::utc(2024, 12, 1);
inline const base::DateTime kTideWindowLast = base::DateTime::utc(2026, 2, 1);

template <typename T>
void checkTideItems(const std::vector<T>& items, bool sorted) {
  for (const T& item : items) {
    if (!std::isfinite(item.height)) finding("a height is not finite");
  }
  if (sorted && !std::is_sorted(items.begin(), items.end(), [](const T& a, const T& b) { return a.time < b.time; })) {
    finding("a list is not in time order");
  }
}
inline void checkPoints(const std::vector<weather::TidePoint>& points, bool sorted) { checkTideItems(points, sorted); }
inline void checkExtremes(const std::vector<weather::TideExtreme>& extremes, bool sorted) {
  checkTideItems(extremes, sorted);
}

}  // namespace orvane::fuzz
