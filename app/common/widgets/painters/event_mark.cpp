#include "common/widgets/painters/event_mark.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <numbers>
#include <utility>

#include "common/widgets/painters/core/small_glyph_geometry.h"

namespace orvane::common::inline widgets {

void EventMarkPainter::paint(QPainter& painter, QSizeF size) const {
  if (std::isnan(angle)) return;
  // Drawn in the 14-unit design square, scaled to the canvas.
  const double unit = std::min(size.width(), size.height()) / EventMark::kSize;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.scale(unit, unit);
  painter.translate(7, 7);
  painter.rotate(angle * 180.0 / std::numbers::pi);
  painter.setPen(QPen(colour, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(Qt::NoBrush);
  painter.drawLine(QPointF(-5, 0), QPointF(5, 0));
  QPainterPath head;
  head.moveTo(1.5, -3.5);
  head.lineTo(5, 0);
  head.lineTo(1.5, 3.5);
  painter.drawPath(head);
  painter.restore();
}

bool EventMarkPainter::shouldRepaint(const EventMarkPainter& old) const {
  return paintedValueDiffers(old.angle, angle) || colour != old.colour;
}

EventMark::EventMark(double angle, QColor colour, QWidget* parent)
    : QWidget(parent), painter_{angle, std::move(colour)} {
  setFixedSize(kSize, kSize);
}

void EventMark::setMark(double angle, const QColor& colour) {
  const EventMarkPainter next{angle, colour};
  if (!next.shouldRepaint(painter_)) return;
  painter_ = next;
  update();
}

void EventMark::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter_.paint(painter, QSizeF(size()));
}

}  // namespace orvane::common::widgets
