/*
 * Draws a single smooth disc that fills a widget of fixed size, so a layout can neither stretch
 * nor squeeze it.
 */
#include "weather/cards/ui/calendar_dot.h"

#include <QPainter>

namespace orvane::weather {

CalendarDot::CalendarDot(QColor colour, int diameter, QWidget* parent)
    : QWidget(parent), colour_(colour), diameter_(diameter) {
  setFixedSize(diameter, diameter);
}

void CalendarDot::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // An outline would reach past the diameter and be cut off at the widget's edge.
  painter.setPen(Qt::NoPen);
  painter.setBrush(colour_);
  painter.drawEllipse(QRectF(0, 0, diameter_, diameter_));
}

}  // namespace orvane::weather
