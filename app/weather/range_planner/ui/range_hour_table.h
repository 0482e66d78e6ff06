#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "weather/forecast/core/point_forecast.h"
#include "weather/range_planner/core/range_chart_series.h"
#include "weather/range_planner/range_plan_chart_card_state.h"
#include "weather/range_planner/ui/hourly_grid_metrics.h"

class QPainter;
class QScrollArea;

namespace orvane::weather {

// How a cover percentage cell looks: its fill opacity (value × 0.82 / 100 +
// 0.08 of the value held within 0 .. 100, 0 without one), its ink (dark over
// a fill above 0.5, the text colour from 1 %, else dim) and its text ("–"
// without a value).
enum class PercentCellInk { dark, text, dim };
struct PercentCellLook {
  double opacity = 0;
  PercentCellInk ink = PercentCellInk::dim;
  QString text;
};
PercentCellLook percentCellLook(std::optional<double> value);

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
// The upper table has the hour labels, the daylight strip, the weather icons,
// temperature over dew point and the wind with its gusts; the lower one the cloud cover by layer over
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
    bool separator = false;  // a line along the top of the content
  };

  explicit RangeHourTable(RangeHourTableInputs inputs, QWidget* parent = nullptr);

  const std::vector<Row>& rows() const { return rows_; }
  const HourlyGridMetrics& metrics() const { return metrics_; }
  double columnWidth() const { return metrics_.columnWidth; }
  double labelWidth() const { return metrics_.labelColumnWidth; }
  QScrollArea* hourScroll() const { return scroll_; }

 private:
  void buildUpperRows();
  void buildLowerCoverRows();
  void buildLowerOverheadRows();
  bool isComparison() const;
  // One metric over the series: a single row without comparison; else a
  // header row with the label and one row per model in its colour.
  void addMetricRows(const QString& name, std::function<void(QPainter&, QSizeF)> label, double height,
                     const std::function<std::function<void(QPainter&, QSizeF)>(const ModelHourSeries&)>& cells);

  RangeHourTableInputs inputs_;
  std::vector<Row> rows_;
  HourlyGridMetrics metrics_;
  QScrollArea* scroll_ = nullptr;
};

}  // namespace orvane::weather
