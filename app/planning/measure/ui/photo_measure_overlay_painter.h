#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <vector>

#include "planning/measure/core/measure_line.h"

namespace orvane::planning {

// The measuring lines and guides drawn over a photo: guides across the whole
// width in amber, then the lines with cross markers at their ends and their
// labels beside their middles, every label kept inside the picture.
struct PhotoMeasureOverlayPainter {
  static constexpr QRgb kGuideAmber = 0xFFFFC400;

  std::vector<PhotoGuideOverlay> guides;
  std::vector<PhotoLineOverlay> lines;
  QFont labelFont;     // bold, 0.85 × the body size
  QColor labelColour;  // the palette's accentInk
  Qt::LayoutDirection direction = Qt::LeftToRight;

  void paint(QPainter& painter, QSizeF size) const;

  // A cross of arm `arm` with an open centre over a dark halo.
  static void drawCrossMarker(QPainter& painter, QPointF point, const QColor& colour, double arm, double stroke);
  // The size of a label's box: its text (at most two lines) plus 10 by 4.
  QSizeF labelBoxSize(const QString& text) const;
  void drawLabelBox(QPainter& painter, const QString& text, QPointF topLeft, const QColor& colour) const;
};

// The magnifier's crosshair: four thin strokes with a 10 px gap at the centre.
struct CrosshairIconPainter {
  QColor colour;
  void paint(QPainter& painter, QSizeF size) const;
};

}  // namespace orvane::planning
