/*
 * Paints an ink button whose content sits in a vertical column, with an optional filled and
 * bordered box beneath the ink. The same rounded rectangle shapes both, so the ripple ends at the
 * frame's outline.
 */
#include "planning/deep_sky/ui/ink_frame.h"

#include <QPainter>
#include <QPainterPath>

#include "platform/ui/theme.h"

namespace orvane::planning {

InkFrame::InkFrame(std::function<void()> onTap, Look look, QWidget* parent)
    : common::InkButton(std::move(onTap), {}, parent), look_(look), column_(new QVBoxLayout(this)) {
  column_->setContentsMargins(look_.padding);
  column_->setSpacing(6);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void InkFrame::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The half-unit inset keeps the 1-unit border inside the widget: a width of 100 gives edges at
  // 0.5 and 99.5.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  if (look_.framed) {
    const platform::ui::ThemeColors& colors = platform::ui::Theme::of(this).colors();
    painter.setPen(QPen(colors.border, 1));
    painter.setBrush(colors.surfaceAlt);
    painter.drawRoundedRect(box, look_.radius, look_.radius);
  }
  QPainterPath shape;
  shape.addRoundedRect(box, look_.radius, look_.radius);
  paintInk(painter, shape);
}

}  // namespace orvane::planning
