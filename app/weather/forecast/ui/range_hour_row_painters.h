#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "weather/forecast/core/point_forecast.h"
#include "weather/forecast/core/range_hour_scale.h"

class QPainter;

namespace orvane::weather {

// The graphic rows of the range planner's hour tables, one column per hour
// across the box each is given. Colours from the palette are inputs that the
// repaint rules do not compare.

// The height labels beside the overhead row, each right-aligned 6 px from
// the right edge at its fraction of the height (0 at the top).
class HeightAxisLabelsPainter {
 public:
  std::vector<QString> labels;
  std::vector<double> fractions;  // one per label
  QFont style;
  QColor colour;
  double textScaling = 1;

  void paint(QPainter& painter, QSizeF size) const;
  // Repaints when the text scaling differs or the labels differ one by one.
  bool shouldRepaint(const HeightAxisLabelsPainter& previous) const;
};

// A strip of each hour's sky colour by the Sun's altitude (the daylight strip).
class HourStripPainter {
 public:
  std::shared_ptr<const std::vector<ForecastHour>> hours;

  void paint(QPainter& painter, QSizeF size) const;
  bool shouldRepaint(const HourStripPainter& previous) const { return hours.get() != previous.hours.get(); }
};

// The hours' sky colours at 22 % behind a table, with hour dividers.
class DaylightTintPainter {
 public:
  std::shared_ptr<const std::vector<ForecastHour>> hours;
  QColor border;

  void paint(QPainter& painter, QSizeF size) const;
  bool shouldRepaint(const DaylightTintPainter& previous) const { return hours.get() != previous.hours.get(); }
};

// An arrow pointing where the wind blows to (a north wind points down).
class WindArrowPainter {
 public:
  std::optional<double> direction;  // degrees, where the wind comes from
  QColor colour;

  void paint(QPainter& painter, QSizeF size) const;
  // The arrow's tip in the box; none without a direction.
  std::optional<QPointF> tip(QSizeF size) const;
  bool shouldRepaint(const WindArrowPainter& previous) const { return direction != previous.direction; }
};

// The overhead row of one series: its humidity image, the height grid, the
// precipitation bars and the freezing level.
class OverheadRowPainter {
 public:
  std::shared_ptr<const std::vector<std::optional<ForecastHour>>> hours;
  std::shared_ptr<const QImage> image;
  double groundElevation = 0;  // metres
  QColor border;

  void paint(QPainter& painter, QSizeF size) const;
  // Repaints when the image or the hour list is another object or the
  // elevation differs.
  bool shouldRepaint(const OverheadRowPainter& previous) const;

  static const QColor kRain;
  static const QColor kShowers;
  static const QColor kSnowfall;
  static const QColor kFreezingLevel;
};

}  // namespace orvane::weather
