#include "weather/cards/ui/forecast_underline_painter.h"

#include <QPainter>
#include <algorithm>

namespace orvane::weather {

void ForecastUnderlinePainter::paint(QPainter& painter, QSizeF size) const {
  const double y = size.height() / 2;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(colour, 1.6, Qt::SolidLine, Qt::RoundCap));
  for (double x = 0; x < size.width(); x += 4) {
    painter.drawLine(QPointF(x, y), QPointF(std::min(x + 2, size.width()), y));
  }
  painter.restore();
}

}  // namespace orvane::weather
