/*
 * Lays out and draws a short marker text in a rounded frame. skyMarkerText() fixes the line breaks
 * and the ellipsis, and the label uses it both to measure itself and to paint, so the two must
 * keep the same font and padding to agree.
 */
#include "planning/milky_way/ui/sky_marker_label.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include "platform/ui/theme.h"

namespace orvane::planning {

namespace {

constexpr double kPadX = 5;
constexpr double kPadY = 2;
constexpr double kCornerRadius = 6;
constexpr double kBorderWidth = 0.8;
constexpr int kMaxLines = 2;
constexpr int kMaxTextWidth = 160;

// Scales the colour's own opacity rather than replacing it: 0.5 at 0.65 becomes 0.325.
QColor withAlpha(QColor colour, double opacity) {
  colour.setAlphaF(static_cast<float>(colour.alphaF() * opacity));
  return colour;
}

}  // namespace

QString skyMarkerText(const QString& text, const QFont& font, int width) {
  // Up to two wrapped lines; what does not fit ends the second with an ellipsis.
  const QFontMetricsF metrics(font);
  QTextLayout layout(text, font);
  layout.beginLayout();
  QStringList lines;
  int consumed = 0;
  for (int i = 0; i < kMaxLines; ++i) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(width);
    const QString part = text.mid(line.textStart(), line.textLength());
    consumed = line.textStart() + line.textLength();
    // The last line is elided from its start to the end of the whole text. Its wrapped part alone
    // would fit, and no ellipsis would show that words are lost. Other lines are trimmed because
    // the space at a wrap belongs to the line and would shift centred text.
    lines << (i == kMaxLines - 1 && consumed < text.size()
                  ? metrics.elidedText(text.mid(line.textStart()), Qt::ElideRight, width)
                  : part.trimmed());
  }
  layout.endLayout();
  return lines.join('\n');
}

void paintSkyMarkerFrame(QPainter& painter, const QRectF& box, const QColor& colour,
                         const platform::ui::ThemeColors& colors) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(withAlpha(colour, 0.65), kBorderWidth));
  painter.setBrush(withAlpha(colors.background, 0.76));
  painter.drawRoundedRect(box, kCornerRadius, kCornerRadius);
  painter.restore();
}

SkyMarkerLabel::SkyMarkerLabel(QString text, QColor colour, QWidget* parent)
    : QWidget(parent), text_(std::move(text)), colour_(colour) {
  setObjectName("skyMarkerLabel");
  // Lets the chart show through outside the rounded corners and through the translucent fill.
  setAttribute(Qt::WA_TranslucentBackground);
  platform::ui::Theme::repaintOnChange(this);
}

QFont SkyMarkerLabel::textFont() const { return platform::ui::Theme::of(this).font(0.72, 700); }

QString SkyMarkerLabel::shownText(int width) const { return skyMarkerText(text_, textFont(), width); }

// Wraps at 160 px and rounds up after adding the padding: text of 52.4 by 13.2 gives 63 by 18. The
// height of 1000 is only room to measure in.
QSize SkyMarkerLabel::sizeHint() const {
  const QFontMetricsF metrics(textFont());
  const QRectF bounds =
      metrics.boundingRect(QRectF(0, 0, kMaxTextWidth, 1000), Qt::TextWordWrap, shownText(kMaxTextWidth));
  return QSize(static_cast<int>(std::ceil(bounds.width() + 2 * kPadX)),
               static_cast<int>(std::ceil(bounds.height() + 2 * kPadY)));
}

void SkyMarkerLabel::paintEvent(QPaintEvent*) {
  const auto& colors = platform::ui::Theme::of(this).colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The pen is centred on the outline, so the box is inset by half its width, 0.4 px, to keep the
  // stroke inside the widget.
  const QRectF box = QRectF(rect()).adjusted(kBorderWidth / 2, kBorderWidth / 2, -kBorderWidth / 2, -kBorderWidth / 2);
  paintSkyMarkerFrame(painter, box, colour_, colors);
  painter.setPen(colors.text);
  painter.setFont(textFont());
  const QRectF textArea = QRectF(rect()).adjusted(kPadX, kPadY, -kPadX, -kPadY);
  // At the width from sizeHint() the whole-pixel text width still holds the measured text: 63 - 10
  // = 53 for 52.4.
  painter.drawText(textArea, Qt::AlignCenter | Qt::TextWordWrap, shownText(static_cast<int>(textArea.width())));
}

}  // namespace orvane::planning
