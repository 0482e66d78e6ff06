#include "common/widgets/painters/curved_caption_painter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <numbers>
#include <vector>

#include "common/widgets/painters/core/small_indicator_geometry.h"

namespace orvane::common::inline widgets {

void CurvedCaptionPainter::paint(QPainter& painter, QSizeF size) const {
  if (text.isEmpty() || radius <= 0) return;
  const QFontMetricsF metrics(font);
  // One glyph per code point, so that a surrogate pair stays whole.
  std::vector<QString> glyphs;
  std::vector<double> widths;
  for (const uint cp : text.toUcs4()) {
    const char32_t c = cp;
    glyphs.push_back(QString::fromUcs4(&c, 1));
    widths.push_back(metrics.horizontalAdvance(glyphs.back()));
  }
  const std::vector<double> angles = curvedCaptionAngles(widths, radius, letterSpacing);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setFont(font);
  painter.setPen(colour);
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    painter.save();
    painter.translate(size.width() / 2, size.height() / 2);
    painter.rotate(angles[i] * 180 / std::numbers::pi);
    painter.translate(0, -radius);
    // Top-left at (−w/2, −h): the glyph's box rests on the circle.
    painter.drawText(QPointF(-widths[i] / 2, -metrics.height() + metrics.ascent()), glyphs[i]);
    painter.restore();
  }
  painter.restore();
}

}  // namespace orvane::common::widgets
