#pragma once

#include <QColor>
#include <QPainter>
#include <QSizeF>
#include <QString>
#include <optional>

namespace orvane::planning {

// A text at a fraction of a night chart's width, drawn beside its mark.
struct NightMarkLabel {
  QString text;
  std::optional<double> fraction;
  bool operator==(const NightMarkLabel&) const = default;
};

// The shared look of the night chart painters' labels.
struct NightLabelStyle {
  QColor colour;
  double fontSize = 12;
  bool operator==(const NightLabelStyle&) const = default;
};

// Where a label `textWidth` wide starts on a canvas `canvasWidth` wide for a
// mark at x = `mark`: before the mark it ends 4 px left of it, pushed right
// to start at 0 at the least; after the mark it starts 4 px right of it,
// pulled left to end at the right edge at the most.
double markLabelLeft(bool beforeMark, double mark, double textWidth, double canvasWidth);

// Draws `label` on one line in weight 600, vertically centred on the canvas.
// Before its mark it ends 4 px left of fraction × width and is moved right to
// start at 0 at the least; after its mark it starts 4 px right of it and is
// moved left to end at the right edge at the most. Nothing without a text or
// a fraction.
void paintMarkLabelBefore(QPainter& painter, QSizeF size, const NightMarkLabel& label, const NightLabelStyle& style);
void paintMarkLabelAfter(QPainter& painter, QSizeF size, const NightMarkLabel& label, const NightLabelStyle& style);

// The now marker: a rounded bar 2.5 px wide (corner radius 1.25) centred on
// fraction × width from a quarter to three quarters of the height.
void paintNowMarker(QPainter& painter, QSizeF size, std::optional<double> fraction, const QColor& accent);

}  // namespace orvane::planning
