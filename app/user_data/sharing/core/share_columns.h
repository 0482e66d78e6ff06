#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace orvane::user_data {

// How the share page lays its cards out: 1..4 columns of at most 520 px.
struct ColumnPlan {
  int columns = 1;
  double columnWidth = 0;  // logical pixels

  bool operator==(const ColumnPlan&) const = default;
};

inline constexpr double kShareColumnGap = 14;
inline constexpr double kShareColumnMinWidth = 340;
inline constexpr double kShareColumnMaxWidth = 520;
inline constexpr int kShareColumnsMax = 4;

// The plan for `availableWidth` logical pixels: 28 px of margin, columns of
// at least 340 with 14 px gaps, at most one column more than the screen's
// hinges and folds (`hingeOrFoldCount`), at most 4.
ColumnPlan planShareColumns(double availableWidth, int hingeOrFoldCount = 0);

// `items` cut into min(count, size) consecutive runs, the first (size mod n)
// of them one item longer; empty for no items or a count below 1.
template <class T>
std::vector<std::vector<T>> splitIntoColumns(int count, const std::vector<T>& items) {
  std::vector<std::vector<T>> runs;
  if (items.empty() || count <= 0) return runs;
  const std::size_t n = std::min(static_cast<std::size_t>(count), items.size());
  const std::size_t base = items.size() / n;
  const std::size_t longer = items.size() % n;
  std::size_t next = 0;
  for (std::size_t run = 0; run < n; ++run) {
    const std::size_t length = base + (run < longer ? 1 : 0);
    runs.emplace_back(items.begin() + static_cast<std::ptrdiff_t>(next),
                      items.begin() + static_cast<std::ptrdiff_t>(next + length));
    next += length;
  }
  return runs;
}

}  // namespace orvane::user_data
