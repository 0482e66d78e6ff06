#include "common/widgets/painters/arc_text_painter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>
#include <numbers>

namespace orvane::common::inline widgets {

void ArcTextPainter::paint(QPainter& painter, QSizeF size) const {
  if (text.isEmpty() || radius <= 0) return;
  const QFontMetricsF metrics(font);
  const QList<uint> codePoints = text.toUcs4();
  std::vector<QString> glyphs;
  std::vector<double> angles;  // radians each character takes along the arc
  double total = 0;
  for (const uint cp : codePoints) {
    const char32_t c = cp;
    glyphs.push_back(QString::fromUcs4(&c, 1));
    angles.push_back(metrics.horizontalAdvance(glyphs.back()) * spacing / radius);
    total += angles.back();
  }
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setFont(font);
  painter.setPen(color);
  painter.translate(size.width() / 2, size.height() / 2);
  // Angles from the top, clockwise; the text is centred on the top.
  double angle = -total / 2;
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    const double middle = angle + angles[i] / 2;
    painter.save();
    painter.rotate(middle * 180 / std::numbers::pi);
    const double w = metrics.horizontalAdvance(glyphs[i]);
    painter.drawText(QPointF(-w / 2, -radius), glyphs[i]);
    painter.restore();
    angle += angles[i];
  }
  painter.restore();
}

}  // namespace orvane::common::widgets
