#pragma once

#include <QColor>
#include <QRectF>
#include <QSizeF>

class QPainter;

namespace orvane::planning {

// The framing guide over the subject's silhouette: the subject's outline with
// corner brackets, the composition margin as dashed lines from the subject
// out to the frame, and the frame's own corner brackets.
struct FramingGuidePainter {
  QRectF subjectRect;  // the subject's box, painter coordinates
  double margin = 0;   // composition margin, fraction of the frame per side
  QColor accentColor;  // palette accent
  QColor frameColor;   // palette border

  void paint(QPainter& painter, QSizeF size) const;
  bool shouldRepaint(const FramingGuidePainter& old) const {
    return subjectRect != old.subjectRect || margin != old.margin;
  }
};

// Strokes the corner brackets of `rect` (round caps) in `colour` at `alpha`.
void drawCornerBrackets(QPainter& painter, const QRectF& rect, const QColor& colour, double alpha, double strokeWidth);

// Draws the dashes (4 on, 3 off, from `from`) of the line with the painter's pen.
void drawDashedLine(QPainter& painter, QPointF from, QPointF to);

}  // namespace orvane::planning
