#pragma once

#include <QColor>
#include <QSizeF>
#include <optional>
#include <vector>

class QPainter;
class QWidget;

namespace orvane::weather {

// The Kp of a day's three-hour slots as bars in their Kp colours (kpColour):
// eight slots, or one over the whole width for a single value; a bar is
// v / 9 of the chart's height, its top corners rounded by 1.5. With a label
// size the values are written under their bars in a strip 1.5 × that size.
struct KpBarChartPainter {
  std::vector<std::optional<double>> values{};
  bool forecast = false;
  bool showGrid = false;
  std::optional<double> labelSize{};
  std::optional<QColor> labelColour{};  // none: the theme's dim text
  // With forecast: bars at 45 % opacity with a full-colour outline.
  bool softForecast = false;

  // Paints on a canvas of `size` at the painter's origin, in the theme above
  // `context` (grid and default label colours).
  void paint(QPainter& painter, QSizeF size, const QWidget* context) const;
  // Whether a painter replacing `old` must repaint; `values` compare as the
  // same list only when they hold the same values.
  bool shouldRepaint(const KpBarChartPainter& old) const;
};

// The text of a Kp bar's label: rounded to one decimal, without the decimal
// when it is 0 ("3", "2.7").
QString kpBarLabel(double value);

}  // namespace orvane::weather
