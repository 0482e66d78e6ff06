/*
 * Strokes the framing guide from the segments that the geometry functions return, converting
 * between Qt's types and the plain ones on the way. The subject's outline and brackets come first,
 * then the dashed margins if the margin is large enough, and last the brackets of the frame. The
 * two free functions work on the painter they are given and do not restore its state.
 */
#include "planning/exposure/painters/framing_guide_painter.h"

#include <QPainter>
#include <QPen>

#include "planning/exposure/painters/core/framing_guide_geometry.h"
#include "platform/ui/theme.h"

namespace orvane::planning {
namespace {

ScreenRect screenRect(const QRectF& r) { return {r.left(), r.top(), r.right(), r.bottom()}; }
QPointF qt(PlanePoint p) { return {p.x, p.y}; }

}  // namespace

// Leaves its own pen set on the painter, so a caller must choose a new one before drawing anything
// else.
void drawCornerBrackets(QPainter& painter, const QRectF& rect, const QColor& colour, double alpha, double strokeWidth) {
  QPen pen(platform::ui::withAlpha(colour, alpha), strokeWidth);
  pen.setCapStyle(Qt::RoundCap);
  painter.setPen(pen);
  for (const ScreenSegment& arm : cornerBracketArms(screenRect(rect))) painter.drawLine(qt(arm.from), qt(arm.to));
}

void drawDashedLine(QPainter& painter, QPointF from, QPointF to) {
  for (const ScreenSegment& dash : framingDashes({from.x(), from.y()}, {to.x(), to.y()})) {
    painter.drawLine(qt(dash.from), qt(dash.to));
  }
}

void FramingGuidePainter::paint(QPainter& painter, QSizeF size) const {
  using platform::ui::withAlpha;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  // drawRect also fills with the current brush, which would cover the silhouette under the guide.
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(withAlpha(accentColor, 0.8), 1.5));
  painter.drawRect(subjectRect);
  drawCornerBrackets(painter, subjectRect, accentColor, 0.95, 2);
  if (showsMarginGuides(margin)) {
    // Needed again here because the brackets replaced the pen; drawDashedLine uses whichever is
    // set.
    painter.setPen(QPen(withAlpha(accentColor, 0.28), 1));
    for (const ScreenSegment& guide : marginGuideLines(screenRect(subjectRect), size.width(), size.height())) {
      drawDashedLine(painter, qt(guide.from), qt(guide.to));
    }
  }
  const ScreenRect frame = frameBracketRect(size.width(), size.height());
  drawCornerBrackets(painter, QRectF(QPointF(frame.left, frame.top), QPointF(frame.right, frame.bottom)), frameColor,
                     0.6, 1.5);
  painter.restore();
}

}  // namespace orvane::planning
