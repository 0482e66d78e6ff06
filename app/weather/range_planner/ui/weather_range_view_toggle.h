#pragma once

#include <QWidget>
#include <functional>

#include "weather/range_planner/core/range_chart_series.h"

class QPushButton;

namespace orvane::weather {

// The two-way switch of what the lower hour table shows: cover or overhead.
// Both segments take half the width; a tap calls the change action with its
// view, also for the one already chosen.
class WeatherRangeViewToggle : public QWidget {
 public:
  WeatherRangeViewToggle(RangeCloudView view, std::function<void(RangeCloudView)> onChange, QWidget* parent = nullptr);

  QPushButton* segment(RangeCloudView view) const;

 private:
  QPushButton* cover_ = nullptr;
  QPushButton* overhead_ = nullptr;
};

}  // namespace orvane::weather
