#include "common/widgets/painters/scale_strip_painter.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>

namespace orvane::common::inline widgets {

std::array<QLineF, 13> ScaleStripPainter::ticks(QSizeF size) {
  std::array<QLineF, 13> lines{};
  for (int j = 0; j <= 12; ++j) {
    const double x = j * size.width() / 12;
    const double top = j % 3 == 0 ? 0 : 0.45 * size.height();
    lines[static_cast<std::size_t>(j)] = QLineF(x, top, x, size.height());
  }
  return lines;
}

std::optional<QRectF> ScaleStripPainter::marker(QSizeF size, std::optional<double> fraction) {
  if (!fraction) return std::nullopt;
  const double h = size.height() + 2;
  return QRectF(size.width() * *fraction - 1.5, size.height() / 2 - h / 2, 3, h);
}

void ScaleStripPainter::paint(QPainter& painter, QSizeF size) const {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(trackColor, 1));
  for (const QLineF& tick : ticks(size)) painter.drawLine(tick);
  if (const auto box = marker(size, fraction)) {
    QPainterPath path;
    path.addRoundedRect(*box, 1.5, 1.5);
    painter.fillPath(path, markerColor);
  }
  painter.restore();
}

}  // namespace orvane::common::widgets
