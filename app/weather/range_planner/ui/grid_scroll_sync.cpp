/*
 * Mirrors one scroll bar's value onto the other through two valueChanged connections that lead to
 * the same follow step. Setting the follower emits its own signal during the call, so syncing_ is
 * held across the write to stop the echo. The connections capture this object and must be cut
 * before it goes.
 */
#include "weather/range_planner/ui/grid_scroll_sync.h"

#include <QScrollBar>
#include <algorithm>
#include <cmath>

namespace orvane::weather {

std::optional<double> followedScrollOffset(double leader, double follower, double followerMax) {
  const double target = std::clamp(leader, 0.0, std::max(followerMax, 0.0));
  // Comparisons with NaN are false, hence the explicit tests. Leader 500 with a follower resting
  // at its maximum of 300 gives no move.
  if (std::isnan(leader) || std::isnan(follower) || std::abs(follower - target) >= 0.5) return target;
  return std::nullopt;
}

void GridScrollSync::attach(QScrollBar* upper, QScrollBar* lower) {
  detach();
  upper_ = upper;
  lower_ = lower;
  lowerMoved_ = QObject::connect(lower, &QScrollBar::valueChanged, lower, [this] { follow(lower_, upper_); });
  upperMoved_ = QObject::connect(upper, &QScrollBar::valueChanged, upper, [this] { follow(upper_, lower_); });
}

void GridScrollSync::detach() {
  QObject::disconnect(upperMoved_);
  QObject::disconnect(lowerMoved_);
  upper_.clear();
  lower_.clear();
}

void GridScrollSync::follow(QScrollBar* leader, QScrollBar* follower) {
  if (syncing_ || !leader || !follower) return;
  const std::optional<double> target = followedScrollOffset(leader->value(), follower->value(), follower->maximum());
  if (!target) return;
  syncing_ = true;
  follower->setValue(static_cast<int>(std::lround(*target)));
  syncing_ = false;
}

}  // namespace orvane::weather
