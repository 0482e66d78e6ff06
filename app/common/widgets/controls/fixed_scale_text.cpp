/*
 * Measures and paints one line of text with exactly the font it is given. The same layout function
 * gives the widget its fixed size and the painter its text box, so the two match. The widget keeps
 * text, style and direction inside its painter value and updates the direction when Qt reports a
 * change.
 */
#include "common/widgets/controls/fixed_scale_text.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace orvane::common::inline widgets {

QSizeF layoutFixedScaleText(const QString& text, const FixedTextStyle& style, Qt::LayoutDirection) {
  // One line: the advance and the font's line height; the direction changes
  // the order of the glyphs, not the size.
  const QFontMetricsF metrics(style.font);
  return {metrics.horizontalAdvance(text), metrics.height()};
}

void FixedScaleTextPainter::paint(QPainter& painter, const QSizeF& size) const {
  const QSizeF laid = layoutFixedScaleText(text, style, direction);
  // The caller's font, pen and layout direction are restored at the end, so the painter can go on
  // being used.
  painter.save();
  painter.setFont(style.font);
  painter.setPen(style.color);
  painter.setLayoutDirection(direction);
  // A 60 x 14 text in a 100 x 20 box starts at (20, 3). If the text is larger than the box the
  // offset turns negative and it overhangs equally on both sides.
  const QRectF box(QPointF((size.width() - laid.width()) / 2, (size.height() - laid.height()) / 2), laid);
  painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, text);
  painter.restore();
}

FixedScaleText::FixedScaleText(QString text, FixedTextStyle style, QWidget* parent)
    : QWidget(parent), painter_{std::move(text), std::move(style), layoutDirection()} {
  setObjectName("fixedScaleText");
  fitToText();
}

QSize FixedScaleText::sizeHint() const {
  const QSizeF laid = layoutFixedScaleText(painter_.text, painter_.style, painter_.direction);
  // Rounding up keeps a fractional width from being cut: 60.2 becomes 61.
  return QSize(static_cast<int>(std::ceil(laid.width())), static_cast<int>(std::ceil(laid.height())));
}

void FixedScaleText::fitToText() { setFixedSize(sizeHint()); }

void FixedScaleText::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LayoutDirectionChange) {
    // The copy holds the old direction, so shouldRepaint can tell whether the change affects the
    // drawing.
    const FixedScaleTextPainter before = painter_;
    painter_.direction = layoutDirection();
    if (painter_.shouldRepaint(before)) update();
  }
}

void FixedScaleText::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter_.paint(painter, QSizeF(size()));
}

}  // namespace orvane::common::widgets
