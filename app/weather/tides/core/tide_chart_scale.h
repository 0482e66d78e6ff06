#pragma once

#include <vector>

#include "base/date_time.h"
#include "weather/tides/core/tide_chart_window.h"
#include "weather/tides/core/tide_data.h"

namespace orvane::weather {

// Where a tide curve lands on a chart of width × height pixels: the plot from
// x 30 to width − 8 and y 8 to height − 18; heights on a scale that always
// holds 0, padded by 12 % of the range plus 5 cm on both sides.
class TideChartScale {
 public:
  TideChartScale(double width, double height, const TideChartWindow& window,
                 const std::vector<TidePoint>& series);

  double left() const { return left_; }
  double right() const { return right_; }
  double top() const { return top_; }
  double bottom() const { return bottom_; }
  // Whether there is a plot to draw in at all.
  bool empty() const { return right_ <= left_ || bottom_ <= top_; }
  // The padded height range, metres.
  double low() const { return low_; }
  double high() const { return high_; }

  // The pixel row of a height, metres.
  double y(double height) const;
  // The pixel column of a time, clamped to the plot.
  double x(const base::DateTime& time) const;

 private:
  double left_, right_, top_, bottom_;
  double low_ = 0, high_ = 0, span_ = 1;
  TideChartWindow window_;
};

}  // namespace orvane::weather
