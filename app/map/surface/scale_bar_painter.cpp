/*
 * Draws the bar and then its label, each as a wide halo with the ink over it, inside a save and
 * restore that keeps the caller's painter state.
 */
#include "map/surface/scale_bar_painter.h"

#include <QFont>
#include <QPainterPath>

namespace orvane::map {

void ScaleBarPainter::paint(QPainter& painter, const QRectF& slot, const QColor& ink, const QColor& halo,
                            double bottomGap) const {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  constexpr double kTick = 6;
  const double left = slot.left() + 1.5;
  // With a slot bottom of 40 and a gap of 6 the line lies at 34, the ticks reach up to 28 and the
  // label's baseline is 30.
  const double base = slot.bottom() - bottomGap;
  QPainterPath bar;
  bar.moveTo(left, base - kTick);
  bar.lineTo(left, base);
  bar.lineTo(left + width_, base);
  bar.lineTo(left + width_, base - kTick);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(halo, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawPath(bar);
  painter.setPen(QPen(ink, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawPath(bar);

  QFont font = painter.font();
  font.setPixelSize(11);
  font.setWeight(QFont::DemiBold);
  QPainterPath text;
  // The label becomes a path so that its outline can be stroked as the halo.
  text.addText(QPointF(left + 3, base - 4), font, label_);
  painter.setPen(QPen(halo, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawPath(text);
  painter.setPen(Qt::NoPen);
  painter.setBrush(ink);
  painter.drawPath(text);
  painter.restore();
}

}  // namespace orvane::map
