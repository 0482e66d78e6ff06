/*
 * Maps tide heights and times to pixels; the constructor fixes the height range from the series,
 * and y then works from that range.
 */
#include "weather/tides/core/tide_chart_scale.h"

#include <algorithm>

namespace orvane::weather {

TideChartScale::TideChartScale(double width, double height, const TideChartWindow& window,
                               const std::vector<TidePoint>& series)
    : left_(kTideChartLeftGutter),
      right_(width - kTideChartRightGutter),
      top_(8),
      bottom_(height - 18),
      window_(window) {
  // Starting both at 0 keeps the zero line in range: heights from 1 to 3 m give 0 to 3, a pad of
  // 0.41 and so -0.41 to 3.41.
  double lo = 0;
  double hi = 0;
  for (const TidePoint& point : series) {
    lo = std::min(lo, point.height);
    hi = std::max(hi, point.height);
  }
  const double pad = (hi - lo) * 0.12 + 0.05;
  low_ = lo - pad;
  high_ = hi + pad;
  span_ = high_ - low_;
  if (span_ < 1e-6) span_ = 1;
}

// Pixel rows grow downward, so high_ lands on top_ and low_ on bottom_.
double TideChartScale::y(double height) const { return top_ + (1 - (height - low_) / span_) * (bottom_ - top_); }

double TideChartScale::x(const base::DateTime& time) const {
  const auto total = static_cast<double>(window_.end.millisecondsSinceEpoch() - window_.start.millisecondsSinceEpoch());
  const auto elapsed = static_cast<double>(time.millisecondsSinceEpoch() - window_.start.millisecondsSinceEpoch());
  // A window without length puts a time at the left edge instead of dividing by zero.
  const double fraction = total > 0 ? std::clamp(elapsed / total, 0.0, 1.0) : 0.0;
  return left_ + fraction * (right_ - left_);
}

}  // namespace orvane::weather
