#include "map/painters/heading_tape_painter.h"

#include <QFontMetricsF>
#include <QPainter>

#include "common/settings/argb_color_qt.h"
#include "common/settings/theme_state.h"
#include "map/painters/core/pin_panel_glyph_geometry.h"

namespace orvane::map {

void HeadingTapePainter::paint(QPainter& painter, QSizeF size) const {
  const double w = size.width();
  const double h = size.height();
  const QColor ink = common::toQColor(common::currentPalette().dimText);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  for (const HeadingTapeMark& mark : headingTapeMarks(heading, w)) {
    QColor colour = ink;
    if (mark.letter.empty()) {
      // At strength 0.5 a tick keeps 0.16 of the ink's alpha.
      colour.setAlphaF(ink.alphaF() * 0.32 * mark.strength);
      painter.setPen(QPen(colour, 1.2, Qt::SolidLine, Qt::RoundCap));
      painter.drawLine(QPointF(mark.x, h - 5), QPointF(mark.x, h - 14));
      continue;
    }
    // True for azimuths 0 and 180, which are drawn larger, bolder and without the 0.82 dimming.
    const bool northSouth = mark.azimuth % 180 == 0;
    colour.setAlphaF(ink.alphaF() * (northSouth ? 1.0 : 0.82) * mark.strength);
    QFont font = painter.font();
    font.setPixelSize(northSouth ? 13 : 12);
    font.setWeight(northSouth ? QFont::Bold : QFont::DemiBold);
    const QFontMetricsF metrics(font);
    const QString text = QString::fromStdString(mark.letter);
    const double textWidth = std::min(32.0, metrics.horizontalAdvance(text));
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(QRectF(mark.x - textWidth / 2, h - 5 - metrics.height(), textWidth, metrics.height()),
                     Qt::AlignCenter | Qt::TextSingleLine, text);
  }
  painter.restore();
}

}  // namespace orvane::map
