/*
 * Paints the marks that the tape layout yields for the scale and width, standing them on one base
 * line near the bottom of the control. A mark is drawn either as text or as a tick.
 */
#include "viewfinder/painter/degree_tape_painter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>

#include "common/widgets/controls/box_decoration.h"

namespace orvane::viewfinder {

void DegreeTapePainter::paint(QPainter& painter, QSizeF size, const platform::ui::ThemeColors& colors) const {
  const double base = size.height() - kDegreeTapeBaseInset;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  for (const DegreeTapeMark& mark : degreeTapeMarks(scale_, size.width())) {
    if (mark.label) {
      QFont font = painter.font();
      // The font set here stays on the painter for later marks, so size and weight are both set
      // again for each label.
      font.setPixelSize(mark.major ? 13 : 12);
      font.setWeight(mark.major ? QFont::Bold : QFont::DemiBold);
      painter.setFont(font);
      painter.setPen(common::withOpacity(colors.dimText, mark.opacity));
      const double height = QFontMetricsF(font).height();
      // The box is centred on the mark and its bottom edge lies on the base line, where the ticks
      // also start.
      const QRectF box(mark.x - kDegreeTapeLabelWidth / 2, base - height, kDegreeTapeLabelWidth, height);
      painter.drawText(box, Qt::AlignHCenter | Qt::AlignBottom | Qt::TextDontClip, QString::fromStdString(mark.text));
      continue;
    }
    QPen pen(common::withOpacity(colors.dimText, mark.opacity), kDegreeTapeLineWidth);
    painter.setPen(pen);
    painter.drawLine(QPointF(mark.x, base), QPointF(mark.x, base - mark.tickLength));
  }
  painter.restore();
}

}  // namespace orvane::viewfinder
