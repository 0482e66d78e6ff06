/*
 * Works out the height a capped list is built at. Row heights come in through recordRowHeight,
 * whose true answer asks the caller for one fit however many rows report, and buildHeight then
 * reads the fitted height.
 */
#include "planning/eclipse_planner/core/height_capped_list_state.h"

#include <algorithm>
#include <cmath>

namespace orvane::planning {

bool HeightCappedListState::recordRowHeight(int index, double height) {
  if (index < 0 || index >= kMeasuredRows) return false;
  heights_[index] = height;
  if (scheduled_) return false;
  scheduled_ = true;
  return true;
}

bool HeightCappedListState::fit(double maximum) {
  scheduled_ = false;
  double sum = 0;
  for (int i = 0;; ++i) {
    const auto it = heights_.find(i);
    // A row without a height ends the sum even when later rows are known: with rows 0 and 2
    // measured, only row 0 counts.
    if (it == heights_.end() || sum + it->second > maximum + 0.01) break;
    sum += it->second;
  }
  const double value = sum > 0 ? sum : maximum;
  if (fitted_ && std::fabs(value - *fitted_) <= 0.01) return false;
  fitted_ = value;
  return true;
}

double HeightCappedListState::buildHeight(double maximum) const { return std::min(fitted_.value_or(maximum), maximum); }

}  // namespace orvane::planning
