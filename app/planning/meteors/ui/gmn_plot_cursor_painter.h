#pragma once

#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <optional>

class QPainter;

namespace orvane::platform::ui {
class Theme;
}

namespace orvane::planning {

// The cursor over a flux plot picture: a crosshair across the whole area, a
// dot with a ring at the point and, for a label, a box of its lines beside
// the point that stays inside the area. Colours and the text size come from
// `metrics` (the page's theme).
struct GmnPlotCursorPainter {
  std::optional<QPointF> position;       // fractions of the area; none paints nothing
  std::optional<QPointF> pixelPosition;  // logical pixels, used instead of position × size
  const platform::ui::Theme* metrics = nullptr;
  QString label;  // lines separated by '\n'; empty paints no box

  void paint(QPainter& painter, QSizeF size) const;
  // Another position, pixel position or label, or another theme object.
  bool shouldRepaint(const GmnPlotCursorPainter& old) const;

  // The label's lines as laid out for an area `areaWidth` wide: each line
  // elided with "…" to gmnCursorLabelTextLimit.
  QStringList labelLines(double areaWidth) const;
  // The label's text block (widest line, lines × 1.32 × the text size).
  QSizeF labelTextSize(double areaWidth) const;
  // The label text size: 0.6 × the base font size.
  double labelFontSize() const;
};

}  // namespace orvane::planning
