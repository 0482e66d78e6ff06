#pragma once

#include <QString>
#include <QWidget>
#include <vector>

#include "weather/range_planner/core/weather_range_plan.h"

namespace orvane::weather {

// The width of one item of the summary tiles on a page `width` wide: a row of
// three always the full width; a single tile half of it (less the 8 px gap)
// from 360 px up, else the full width too.
double summaryItemWidth(double width, bool isRow);

// The plan's figures as labelled tiles: cloud, the three layers, rain chance,
// wind, visibility, haze and fine dust, and the dew risk. Single tiles pair
// up on a wide page; each row of three fills a line.
class WeatherRangeSummaryGrid : public QWidget {
 public:
  explicit WeatherRangeSummaryGrid(const WeatherRangePlan& plan, QWidget* parent = nullptr);

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

  struct Item {
    QWidget* widget = nullptr;
    bool isRow = false;
  };
  const std::vector<Item>& items() const { return items_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Places the items for `width` (when `apply`) and returns the height they take.
  int place(int width, bool apply) const;

  std::vector<Item> items_;
};

}  // namespace orvane::weather
