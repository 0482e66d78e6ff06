#include "common/widgets/controls/symbol_box.h"

#include <QPainter>
#include <cmath>

namespace orvane::common::inline widgets {

void SymbolGlyphPainter::paint(QPainter& painter, const QSizeF& size) const {
  const double a = size.width() / 2;
  const QPointF centre(size.width() / 2, size.height() / 2);
  // −45 degrees on the canvas, whose y axis points down: up and to the right.
  const QPointF along(std::sqrt(0.5), -std::sqrt(0.5));
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  QColor faint = color;
  faint.setAlphaF(color.alphaF() * 0.8f);
  painter.setBrush(faint);
  painter.drawEllipse(centre + along * 0.76 * a, 0.2 * a, 0.2 * a);
  painter.drawEllipse(centre - along * 0.76 * a, 0.2 * a, 0.2 * a);
  painter.setBrush(color);
  painter.drawEllipse(centre, 0.36 * a, 0.36 * a);
  painter.restore();
}

SymbolBox::SymbolBox(double side, QColor color, QWidget* parent)
    : QWidget(parent), side_(side), color_(std::move(color)) {
  setObjectName("symbolBox");
  setFixedSize(sizeHint());
}

void SymbolBox::setColor(QColor color) {
  if (color == color_) return;
  color_ = std::move(color);
  update();
}

QSize SymbolBox::sizeHint() const {
  const int side = static_cast<int>(std::lround(side_));
  return QSize(side, side);
}

void SymbolBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  SymbolGlyphPainter{color_}.paint(painter, QSizeF(size()));
}

}  // namespace orvane::common::widgets
