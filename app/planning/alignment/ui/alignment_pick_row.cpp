/*
 * Measures, wraps and paints the texts of a tappable row directly, without child widgets. The
 * texts go through wrappedLines once when a height is asked for and again while painting, when the
 * trailing part has reported its real width. The margins and gaps therefore stand as plain numbers
 * both in textWidth and heightFor and in paintEvent, and have to change together. What is drawn
 * comes from content_, filled by the constructor.
 */
#include "planning/alignment/ui/alignment_pick_row.h"

#include <QPainter>
#include <QTextLayout>
#include <algorithm>

#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

using platform::ui::Theme;

namespace {

// `text` wrapped within `width` (the first line `firstIndent` narrower), at
// most `maxLines`, the last elided.
QStringList wrappedLines(const QString& text, const QFont& font, double width, int maxLines, double firstIndent) {
  const QFontMetrics metrics(font);
  // The single-line case needs no layout and elides the whole text at once, within what the indent
  // leaves.
  if (maxLines <= 1) return {metrics.elidedText(text, Qt::ElideRight, static_cast<int>(width - firstIndent))};
  QTextLayout layout(text, font);
  layout.beginLayout();
  QStringList lines;
  while (lines.size() < maxLines) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    const double lineWidth = lines.isEmpty() ? width - firstIndent : width;
    line.setLineWidth(lineWidth);
    // The last allowed line takes the whole rest of the text, not just what the layout would put
    // on it, so that the ellipsis shows something was cut. With maxLines 2, a text long enough for
    // three lines gives its first line whole and a second one ending in an ellipsis; a rest that
    // fits stays unchanged.
    if (lines.size() + 1 == maxLines) {
      lines << metrics.elidedText(text.mid(line.textStart()), Qt::ElideRight, static_cast<int>(lineWidth));
    } else {
      lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
  }
  layout.endLayout();
  return lines;
}

}  // namespace

AlignmentPickRow::AlignmentPickRow(Content content, QWidget* parent)
    : QAbstractButton(parent), content_(std::move(content)) {
  setCursor(Qt::PointingHandCursor);
  setText(content_.title);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  // One line of each text is the floor; rows that wrap ask for more through heightForWidth.
  setMinimumHeight(heightFor(1, content_.subtitle.isEmpty() ? 0 : 1));
  Theme::repaintOnChange(this);
}

QSize AlignmentPickRow::sizeHint() const { return {300, heightForWidth(300)}; }

int AlignmentPickRow::heightForWidth(int width) const {
  const double textSpace = textWidth(width);
  return heightFor(std::max<int>(1, static_cast<int>(titleLines(textSpace).size())),
                   static_cast<int>(subtitleLines(textSpace).size()));
}

// Adds 2 between title and subtitle and 20 of padding, which the centring in paintEvent splits
// into 10 above and 10 below. With line heights of 18 and 15, one line of each gives 18 + 15 + 2 +
// 20 = 55.
int AlignmentPickRow::heightFor(int titleLineCount, int subtitleLineCount) const {
  const Theme& theme = Theme::of(this);
  const int lines = QFontMetrics(theme.font(1.0, content_.titleWeight)).height() * titleLineCount +
                    (subtitleLineCount == 0 ? 0 : QFontMetrics(theme.font(0.85)).height() * subtitleLineCount + 2);
  return lines + 20;
}

double AlignmentPickRow::textWidth(int rowWidth) const {
  // The trailing part's width is known only once painted: a row of several
  // title lines leaves it a fixed allowance.
  const double left = 16 + (content_.icon.isEmpty() && content_.iconImage.isNull() ? 0 : content_.iconSize + 14);
  const double trailing = content_.trailing ? 80 : 0;
  // With a 20 wide icon and a trailing part, a 300 wide row leaves 300 - 16 - 50 - 80 = 154.
  // paintEvent takes off the reported width plus 10, so a trailing part up to 70 wide leaves the
  // texts at least the width measured here. The floor of 40 keeps a very narrow row from wrapping
  // at a zero or negative width.
  return std::max(40.0, rowWidth - 16 - left - trailing);
}

QStringList AlignmentPickRow::titleLines(double width) const {
  return wrappedLines(content_.title, Theme::of(this).font(1.0, content_.titleWeight), width, content_.maxTitleLines,
                      0);
}

QStringList AlignmentPickRow::subtitleLines(double width) const {
  if (content_.subtitle.isEmpty()) return {};
  return wrappedLines(content_.subtitle, Theme::of(this).font(0.85), width, content_.maxSubtitleLines,
                      content_.subtitleLead ? content_.subtitleLeadWidth : 0);
}

void AlignmentPickRow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const Theme& theme = Theme::of(this);
  const platform::ui::ThemeColors& colors = theme.colors();
  if (underMouse() || isDown()) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(colors.surfaceAlt);
    painter.drawRoundedRect(QRectF(rect()).adjusted(4, 0, -4, 0), 12, 12);
  }
  double left = 16;
  const int size = content_.iconSize;
  if (!content_.iconImage.isNull()) {
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(QRectF(left, (height() - size) / 2.0, size, size), content_.iconImage,
                       QRectF(content_.iconImage.rect()));
    left += size + 14;
  } else if (!content_.icon.isEmpty()) {
    platform::ui::paintMaterialIcon(painter, QRectF(left, (height() - size) / 2.0, size, size),
                                    content_.icon.toStdString(), content_.iconColour, size);
    left += size + 14;
  }
  double right = width() - 16;
  // Painted before the texts because its answer sets their right edge; an answer of 0 leaves them
  // the full width.
  if (content_.trailing) {
    const double used = content_.trailing(painter, QRectF(left, 0, right - left, height()));
    if (used > 0) right -= used + 10;
  }
  const QFont titleFont = theme.font(1.0, content_.titleWeight);
  const QFontMetrics titleMetrics(titleFont);
  const QStringList lines = titleLines(right - left);
  const double lineHeight = titleMetrics.height();
  const double titleHeight = lineHeight * std::max<qsizetype>(1, lines.size());
  const QFont subtitleFont = theme.font(0.85);
  const QStringList subLines = subtitleLines(right - left);
  const double subtitleLineHeight = QFontMetrics(subtitleFont).height();
  const double subtitleHeight = subLines.isEmpty() ? 0 : subtitleLineHeight * subLines.size() + 2;
  const double top = (height() - titleHeight - subtitleHeight) / 2;
  painter.setFont(titleFont);
  painter.setPen(content_.titleColour.isValid() ? content_.titleColour : colors.text);
  for (qsizetype i = 0; i < lines.size(); ++i) {
    painter.drawText(QRectF(left, top + i * lineHeight, right - left, lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     lines[i]);
  }
  for (qsizetype i = 0; i < subLines.size(); ++i) {
    QRectF box(left, top + titleHeight + 2 + i * subtitleLineHeight, right - left, subtitleLineHeight);
    if (i == 0 && content_.subtitleLead) {
      content_.subtitleLead(painter, box);
      box.setLeft(box.left() + content_.subtitleLeadWidth);
    }
    // Set again for every line, since subtitleLead gets the same painter and may change its font
    // or pen.
    painter.setFont(subtitleFont);
    painter.setPen(colors.dimText);
    painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, subLines[i]);
  }
}

}  // namespace orvane::planning
