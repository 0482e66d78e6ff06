#pragma once

#include <QFont>
#include <QRectF>
#include <QString>
#include <QSizeF>
#include <optional>

#include "base/date_time.h"
#include "weather/forecast/core/point_forecast.h"
#include "weather/forecast/weather_rows.h"

class QPainter;

namespace orvane::weather {

// The pieces the weather table's grid is painted from: one cell of a row, the
// row's label chip, the focused column's band and the fades at the edges.

// Height of one grid row: its label chip over its cells.
inline constexpr int kForecastRowHeight = 52;
// The top inset of a cell's content, which leaves room for the row label.
inline constexpr double kCellTopInset = 18;
// Width of each edge fade.
inline constexpr double kEdgeFadeWidth = 42;

// Lays `text` out centred in `box` in at most `maxLines` lines; the last line
// shown ends in "…" when `elide`, else is cut at the box.
void drawWrappedText(QPainter& painter, const QString& text, const QFont& font, const QRectF& box, int maxLines,
                     bool elide);

// Whether the hour lies in the range [start, end): false without an hour,
// without both ends, or when the end is not after the start.
bool isHourInRange(const std::optional<base::DateTime>& rangeStart, const std::optional<base::DateTime>& rangeEnd,
                   const ForecastHour* hour);

// How far a cell is drawn from full size: 1 − 0.28 × |offset| / half count
// (the offset clamped to the half count), so the grid's edges show at 72 %.
double cellScale(double offsetFromFocus, int halfCount);

// One cell, `width` wide and 52 px high at the painter's origin: an empty box
// without an hour; else the value text (numbers) or the summarised drawing
// (icons), centred below the label inset and scaled about its centre, over
// the range tint and the cell's bottom and left rules.
struct WeatherCell {
  const ForecastHour* hour = nullptr;
  const WeatherRowSpec& row;
  WeatherForecastMode mode = WeatherForecastMode::icons;
  bool isFocus = false;
  bool inRange = false;
  double scale = 1;
  double width = 38;

  void paint(QPainter& painter) const;
};

// The pixel size of a numbers-mode value: 13 up to 4 characters, else 11.
int valueTextPixelSize(const QString& text);

// The summarised drawing of a cell: the weather icon at 36 px for weather-code
// rows, else the row kind's metric drawing in a 38 × 34 box, centred on
// `centre`.
struct WeatherSummaryCell {
  const ForecastHour& hour;
  const WeatherRowSpec& row;
  WeatherMetricCell value;
  bool isFocus = false;

  void paint(QPainter& painter, QPointF centre) const;
};

// The row's title in a chip (min(0.94 × width, 370) × 18, radius 9) at the
// top centre of its 52 px row.
struct WeatherRowLabel {
  const WeatherRowSpec& row;
  double availableWidth = 0;

  void paint(QPainter& painter) const;
};

// The focused column's band: an accent gradient with thin accent borders
// and a soft glow, over `rect`.
struct WeatherFocusColumn {
  void paint(QPainter& painter, const QRectF& rect) const;
};

// A fade of the surface colour over `rect`, opaque at the `from` edge
// (96 %, 56 % half way, clear at the other side).
struct WeatherGridEdgeFade {
  Qt::Edge from = Qt::LeftEdge;

  void paint(QPainter& painter, const QRectF& rect) const;
};

}  // namespace orvane::weather
