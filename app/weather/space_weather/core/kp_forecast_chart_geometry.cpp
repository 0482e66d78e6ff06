/*
 * Lays out the Kp forecast chart horizontally, without drawing anything. The class turns entry
 * times and a canvas width into bar slots and maps instants to x, while the two free functions
 * place day labels and captions. kpChartLabels shares only the left margin with the class and
 * takes the slot width from its caller.
 */
#include "weather/space_weather/core/kp_forecast_chart_geometry.h"

#include <algorithm>

namespace orvane::weather {

// The other members are computed from times_ and plotWidth_, so the declaration order in the class
// matters. A width of 388 with 24 entries gives a 360 px plot and 15 px bars.
KpForecastChartGeometry::KpForecastChartGeometry(std::vector<std::int64_t> entryTimesMs, double width)
    : times_(std::move(entryTimesMs)),
      plotWidth_(width - kLeftMargin - kRightMargin),
      barWidth_(times_.empty() ? plotWidth_ : plotWidth_ / static_cast<double>(times_.size())),
      slotMarginMs_(times_.size() >= 2 ? times_[1] - times_[0] : kDefaultSlotMs) {}

double KpForecastChartGeometry::xOf(std::int64_t timeMs) const {
  const double first = kLeftMargin + barWidth_ / 2;
  if (times_.empty()) return first;
  const std::int64_t span = times_.back() - times_.front();
  // Keeps a single entry, whose span is 0, from dividing by zero below.
  if (span < 1000) return first;
  const double fraction =
      std::clamp(static_cast<double>(timeMs - times_.front()) / static_cast<double>(span), 0.0, 1.0);
  // With a 360 px plot and 15 px bars the centres run from 29.5 to 374.5, half a bar inside each
  // plot edge.
  return first + fraction * (plotWidth_ - barWidth_);
}

bool KpForecastChartGeometry::contains(std::int64_t timeMs) const {
  if (times_.empty()) return false;
  if (timeMs < times_.front() - slotMarginMs_) return false;
  return timeMs <= times_.back() + slotMarginMs_;
}

std::vector<KpChartLabel> kpChartLabels(const std::vector<int>& daysOfMonth, const std::vector<double>& labelWidths,
                                        double slotWidth, bool everyNth) {
  const std::size_t n = std::min(daysOfMonth.size(), labelWidths.size());
  // Rounds n / 9 up: 24 points give 32 / 9 = 3, so points 0, 3, 6 and so on to 21 are candidates.
  const std::size_t step = std::clamp<std::size_t>((n + 8) / 9, 1, 99);
  std::vector<KpChartLabel> labels;
  std::optional<int> lastDay;
  std::optional<double> lastRight;
  for (std::size_t j = 0; j < n; ++j) {
    if (everyNth) {
      if (j % step != 0) continue;
    } else {
      if (lastDay == daysOfMonth[j]) continue;
      // Recorded before the room test, so a day without room is not tried again at its next point.
      lastDay = daysOfMonth[j];
    }
    const double left = KpForecastChartGeometry::kLeftMargin + static_cast<double>(j) * slotWidth + slotWidth / 2 -
                        labelWidths[j] / 2;
    if (lastRight && left < *lastRight + 6) continue;
    labels.push_back({j, left});
    lastRight = left + labelWidths[j];
  }
  return labels;
}

std::optional<double> kpForecastCaptionLeft(double x0, double x1, double textWidth) {
  if (x1 - x0 < 16) return std::nullopt;
  if (textWidth > x1 - x0) return std::nullopt;
  // The width test above keeps the upper bound from falling below x0, which std::clamp requires.
  return std::clamp((x0 + x1) / 2 - textWidth / 2, x0, x1 - textWidth);
}

}  // namespace orvane::weather
