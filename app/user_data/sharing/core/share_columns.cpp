#include "user_data/sharing/core/share_columns.h"

#include <cmath>

namespace orvane::user_data {

ColumnPlan planShareColumns(double availableWidth, int hingeOrFoldCount) {
  const double usable = std::max(availableWidth - 28, 0.0);
  int columns = static_cast<int>(std::floor((usable + kShareColumnGap) / (kShareColumnMinWidth + kShareColumnGap)));
  // A hinge or fold splits the screen: no more columns than its panes.
  const int upper = hingeOrFoldCount > 0 ? hingeOrFoldCount + 1 : kShareColumnsMax;
  columns = std::min(std::min(std::max(columns, 1), upper), kShareColumnsMax);
  const double width = (usable - (columns - 1) * kShareColumnGap) / columns;
  return {columns, std::min(width, kShareColumnMaxWidth)};
}

}  // namespace orvane::user_data
