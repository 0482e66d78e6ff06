#pragma once

#include <QSizeF>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "base/date_time.h"
#include "base/duration.h"
#include "weather/forecast/core/forecast_table_geometry.h"
#include "weather/forecast/core/point_forecast.h"
#include "weather/forecast/ui/weather_grid_cells.h"
#include "weather/forecast/weather_rows.h"

class QPainter;

namespace orvane::platform::ui {
class GestureTracker;
}

namespace orvane::weather {

// What the table shows: the rows (hours, or days made into hour rows), the
// step between them, the row specs, the mode, whether the rows scroll, the
// shown time and the optional summarised range.
struct ForecastTableInputs {
  ForecastHours rows;  // linked, so that cells may read the neighbouring hours
  base::Duration step = base::Duration::hours(1);
  std::vector<WeatherRowSpec> rowSpecs;
  WeatherForecastMode mode = WeatherForecastMode::icons;
  bool scrolling = true;
  base::DateTime shownTime{};
  std::optional<base::DateTime> rangeStart;
  std::optional<base::DateTime> rangeEnd;
};

// The rows' localTime values, in order.
std::vector<base::DateTime> rowTimes(const std::vector<ForecastHour>& rows);

// What a horizontal drag on the table reports, with the table's cell width.
struct ForecastTableDragActions {
  std::function<void(double cellWidth)> onStart;
  std::function<void(double delta, double cellWidth)> onUpdate;
  // Release speed in px/s, 0 when the drag was cancelled.
  std::function<void(double velocity, double cellWidth)> onEnd;
};

// One row strip across the hour columns, 52 px high: cell count + 2 cells
// (the visible ones and two that slide in from the right) from the focus row
// minus the half count, each drawn smaller the farther it lies from the
// focus, shifted left by the shown fraction of a cell and clipped to the row;
// the row's label chip on top.
struct WeatherRowStrip {
  const ForecastTableInputs& inputs;
  const WeatherRowSpec& row;
  ShownColumn shown;
  ForecastTableColumns columns;

  // Paints the strip `width` px wide at the painter's origin.
  void paint(QPainter& painter, double width) const;
};

// The weather table: odd-count hour columns centred on the shown time under
// the focused column's band, rows of 52 px (label on top), 42 px fades at
// both edges, vertical wheel scrolling when `scrolling`, and horizontal drags
// reported to the drag actions. Only the rows in view are drawn.
class ForecastTable : public QWidget {
 public:
  ForecastTable(ForecastTableDragActions actions, QWidget* parent = nullptr);

  void setInputs(ForecastTableInputs inputs);
  const ForecastTableInputs& inputs() const { return inputs_; }
  const ForecastTableDragActions& dragActions() const { return actions_; }
  ForecastTableColumns columns() const { return forecastTableColumns(width()); }
  // The vertical scroll position in px, held between 0 and the content's overflow.
  double scrollPosition() const { return scroll_; }
  void setScrollPosition(double position);
  // Called after each scroll.
  std::function<void(double)> onScrolled;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  double maxScroll() const;

  ForecastTableInputs inputs_;
  ForecastTableDragActions actions_;
  platform::ui::GestureTracker* gestures_ = nullptr;
  double scroll_ = 0;
};

}  // namespace orvane::weather
