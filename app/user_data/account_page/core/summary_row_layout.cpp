#include "user_data/account_page/core/summary_row_layout.h"

#include <cmath>

namespace orvane::user_data {

bool summaryRowStacks(double labelWidth, double valueWidth, double availableWidth) {
  const double needed = labelWidth + valueWidth + kSummaryIconAndGap + kSummaryMinGap;
  // A failed measure stacks: the stacked form never clips.
  if (std::isnan(needed) || std::isnan(availableWidth)) return true;
  return needed > availableWidth;
}

}  // namespace orvane::user_data
