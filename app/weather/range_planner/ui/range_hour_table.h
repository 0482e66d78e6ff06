#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "weather/forecast/core/point_forecast.h"
#include "weather/range_planner/core/range_chart_series.h"
#include "weather/range_planner/range_plan_chart_card_state.h"

class QPainter;
class QScrollArea;

namespace orvane::weather {

// What one hour table of the range planner's card is built from.
struct RangeHourTableInputs {
  bool upper = true;  // the weather rows; else the cloud rows
  std::shared_ptr<const std::vector<ForecastHour>> hours = std::make_shared<std::vector<ForecastHour>>();
  std::vector<ModelHourSeries> series{};
  bool overhead = false;  // the cloud rows show the overhead view
  double width = 0;       // the width the table may take
  std::vector<RangeHourRowEntry> entries{};  // one per series
};

// One hour table: a label column beside hour columns that scroll sideways.
// The upper table has the hour labels, the daylight strip, temperature over
// dew point and the wind arrows; the lower one the cloud cover by layer over
// the daylight tint, or each series' overhead row with its height labels,
// its message and the estimated cloud base.
class RangeHourTable : public QWidget {
 public:
  struct Row {
    QString name;  // what the row shows: "hours", "daylight", "wind", "cover_total", "overhead", ...
    double height = 0;
    std::function<void(QPainter&, QSizeF)> paintLabel;
    std::function<void(QPainter&, QSizeF)> paintContent;
    QString message;  // drawn centred over the content
  };

  explicit RangeHourTable(RangeHourTableInputs inputs, QWidget* parent = nullptr);

  const std::vector<Row>& rows() const { return rows_; }
  double columnWidth() const { return columnWidth_; }
  double labelWidth() const { return labelWidth_; }
  QScrollArea* hourScroll() const { return scroll_; }

 private:
  void buildUpperRows();
  void buildLowerCoverRows();
  void buildLowerOverheadRows();
  bool isComparison() const;

  RangeHourTableInputs inputs_;
  std::vector<Row> rows_;
  double columnWidth_ = 40;
  double labelWidth_ = 0;
  QScrollArea* scroll_ = nullptr;
};

}  // namespace orvane::weather
