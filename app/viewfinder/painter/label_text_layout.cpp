/*
 * Breaks a label into lines with Qt's text layout and paints the resulting block later without
 * measuring the breaks again. The block carries its font and line height, so both steps work from
 * the same values.
 */
#include "viewfinder/painter/label_text_layout.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>

namespace orvane::viewfinder {

QFont labelFont(double pixelSize, int weight) {
  QFont font;
  // Qt takes only pixel sizes above 0, so a tiny size is raised to 1.
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixelSize))));
  font.setWeight(static_cast<QFont::Weight>(weight));
  return font;
}

LabelTextBlock layoutLabelText(const QString& text, const QFont& font, double maxWidth, int maxLines, bool ellipsis) {
  LabelTextBlock block;
  block.font = font;
  // A font sized in points reports a pixel size of -1; its measured height is used then.
  block.lineHeight = font.pixelSize() > 0 ? font.pixelSize() : QFontMetricsF(font).height();
  // Such a block has no lines and zero width and height, but its font and line height are set.
  if (text.isEmpty() || maxLines <= 0) return block;
  const QFontMetricsF metrics(font);
  QTextLayout layout(text, font);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  layout.beginLayout();
  while (true) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(maxWidth);
    if (static_cast<int>(block.lines.size()) == maxLines - 1) {
      // The last allowed line takes the rest of the text.
      QString rest = text.mid(line.textStart());
      if (ellipsis) {
        rest = metrics.elidedText(rest, Qt::ElideRight, maxWidth);
      } else {
        rest = text.mid(line.textStart(), line.textLength());
      }
      block.lines.push_back(rest.trimmed());
      break;
    }
    block.lines.push_back(text.mid(line.textStart(), line.textLength()).trimmed());
  }
  layout.endLayout();
  // Trimming removed the spaces at the breaks, so the width is measured on the final strings.
  for (const QString& line : block.lines) block.width = std::max(block.width, metrics.horizontalAdvance(line));
  block.width = std::min(block.width, maxWidth);
  block.height = block.lineHeight * static_cast<double>(block.lines.size());
  return block;
}

void paintLabelText(QPainter& painter, const LabelTextBlock& block, QPointF topLeft, const QColor& colour) {
  const QFontMetricsF metrics(block.font);
  // The glyph box is scaled into the line so that a line height of 1.0
  // keeps the ascent's share of it.
  const double total = metrics.ascent() + metrics.descent();
  // With an ascent of 15, a descent of 5 and a line height of 16, the baseline lies 16 * 15 / 20 =
  // 12 below the line's top.
  const double baseline = total > 0 ? block.lineHeight * metrics.ascent() / total : block.lineHeight;
  painter.save();
  painter.setFont(block.font);
  painter.setPen(colour);
  for (int i = 0; i < block.lines.size(); ++i) {
    painter.drawText(QPointF(topLeft.x(), topLeft.y() + i * block.lineHeight + baseline), block.lines[i]);
  }
  painter.restore();
}

}  // namespace orvane::viewfinder
