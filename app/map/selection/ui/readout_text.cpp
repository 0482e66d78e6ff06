/*
 * Draws a value on one line, shrunk to fit its box. The free function does the fitting, and
 * ReadoutText wraps it as a widget that supplies the theme's font and repaints when its text or
 * colour changes.
 */
#include "map/selection/ui/readout_text.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

#include "map/selection/ui/selection_text_styles.h"
#include "platform/ui/theme.h"

namespace orvane::map {

void paintReadoutText(QPainter& painter, const QRectF& box, const QString& text, const QColor& colour,
                      const QFont& font) {
  const QFontMetricsF metrics(font);
  // At least 1, so an empty text does not divide by zero.
  const double natural = std::max(1.0, metrics.horizontalAdvance(text));
  // Text is never enlarged. For text 80 x 16 in a box 40 x 20 the limits are 1, 0.5 and 1.25, so
  // it is drawn at half size.
  const double scale = std::min({1.0, box.width() / natural, box.height() / std::max(1.0, metrics.height())});
  painter.save();
  painter.setFont(font);
  painter.setPen(colour);
  painter.translate(box.center());
  painter.scale(scale, scale);
  // Centred on the origin, which now lies at the middle of the box, with 1 spare unit at each
  // side.
  const QRectF local(-natural / 2 - 1, -metrics.height() / 2, natural + 2, metrics.height());
  painter.drawText(local, Qt::AlignCenter, text);
  painter.restore();
}

ReadoutText::ReadoutText(QString text, QColor colour, QWidget* parent)
    : QWidget(parent), text_(std::move(text)), colour_(std::move(colour)) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  platform::ui::Theme::repaintOnChange(this);
}

void ReadoutText::setText(QString text) {
  if (text == text_) return;
  text_ = std::move(text);
  // The size hint follows the text, so the layout must ask again.
  updateGeometry();
  update();
}

void ReadoutText::setColour(QColor colour) {
  colour_ = std::move(colour);
  update();
}

QFont ReadoutText::font() const { return withTabularFigures(platform::ui::Theme::of(this).font(1.0, 700)); }

QSize ReadoutText::sizeHint() const {
  const QFontMetricsF metrics(font());
  return {static_cast<int>(std::ceil(metrics.horizontalAdvance(text_))) + 2, static_cast<int>(std::ceil(metrics.height()))};
}

void ReadoutText::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::TextAntialiasing);
  paintReadoutText(painter, QRectF(rect()), text_, colour_, font());
}

}  // namespace orvane::map
