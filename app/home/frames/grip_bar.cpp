/*
 * Paints a small rounded bar of fixed size.
 */
#include "home/frames/grip_bar.h"

#include <QPainter>

#include "platform/ui/theme.h"

namespace orvane::home {

GripBar::GripBar(QWidget* parent) : QWidget(parent) {
  setFixedSize(40, 4);
  platform::ui::Theme::repaintOnChange(this);
}

void GripBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  // The colour is looked up at each paint, so the repaint after a theme change shows the new
  // border colour.
  painter.setBrush(platform::ui::Theme::of(this).colors().border);
  painter.drawRoundedRect(QRectF(rect()), 2, 2);
}

}  // namespace orvane::home
