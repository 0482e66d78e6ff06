#include "weather/cards/ui/cloud_column.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace orvane::weather {

namespace {

double share(double percent) { return std::isnan(percent) ? 0 : std::clamp(percent, 0.0, 100.0) / 100; }

void band(QPainter& painter, const QRectF& rect, const QColor& colour, double opacity) {
  if (opacity <= 0) return;
  QColor c = colour;
  c.setAlphaF(static_cast<float>(opacity));
  painter.fillRect(rect, c);
}

}  // namespace

void drawCloudColumn(QPainter& painter, double high, double low, double mid, const QRectF& rect, double total) {
  const double third = rect.height() / 3;
  // The veil keeps a column of scattered layers from reading clearer than its total.
  band(painter, rect, QColor(220, 226, 234), 0.12 * share(total));
  band(painter, QRectF(rect.left(), rect.top(), rect.width(), third), QColor(236, 240, 246), 0.7 * share(high));
  band(painter, QRectF(rect.left(), rect.top() + third, rect.width(), third), QColor(222, 228, 236),
       0.75 * share(mid));
  band(painter, QRectF(rect.left(), rect.top() + 2 * third, rect.width(), rect.height() - 2 * third),
       QColor(206, 212, 222), 0.8 * share(low));
}

}  // namespace orvane::weather
