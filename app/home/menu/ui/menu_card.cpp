/*
 * Paints the menu's card and the tint of its tap areas, reading the theme's colours at each paint
 * so that a repaint is enough to follow a theme change.
 */
#include "home/menu/ui/menu_card.h"

#include <QPainter>
#include <QLayout>
#include <QPainterPath>

#include "platform/ui/theme.h"

namespace orvane::home {

MenuCard::MenuCard(QWidget* parent) : QWidget(parent) { platform::ui::Theme::repaintOnChange(this); }

void MenuCard::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const auto& colours = platform::ui::Theme::of(this).colors();
  painter.setPen(QPen(colours.border, 1));
  painter.setBrush(colours.surface);
  // The half-pixel inset keeps the 1-pixel outline inside the widget: a card 100 wide is outlined
  // from 0.5 to 99.5, which covers whole pixels.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kMenuCardRadius, kMenuCardRadius);
}

MenuTapArea::MenuTapArea(QWidget* parent) : QAbstractButton(parent) {
  setCursor(Qt::PointingHandCursor);
  setAttribute(Qt::WA_Hover);
  platform::ui::Theme::repaintOnChange(this);
}

QSize MenuTapArea::sizeHint() const {
  if (layout() != nullptr) return layout()->sizeHint();
  // Without a layout a plain widget would report an invalid size, so a fixed one stands in.
  return {40, 40};
}

void MenuTapArea::paintEvent(QPaintEvent*) {
  if (!isEnabled() || !(isDown() || underMouse())) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QColor tint = platform::ui::Theme::of(this).colors().text;
  tint.setAlphaF(isDown() ? 0.12 : 0.06);
  painter.setPen(Qt::NoPen);
  painter.setBrush(tint);
  painter.drawRoundedRect(QRectF(rect()), kMenuCardRadius, kMenuCardRadius);
}

}  // namespace orvane::home
