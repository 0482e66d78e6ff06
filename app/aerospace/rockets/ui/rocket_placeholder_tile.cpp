/*
 * Paints a fixed square with a centred icon, reading the theme colours at each paint so that a
 * theme change needs only a repaint.
 */
#include "aerospace/rockets/ui/rocket_placeholder_tile.h"

#include <QPainter>

#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::aerospace {

RocketPlaceholderTile::RocketPlaceholderTile(int size, QWidget* parent) : QWidget(parent), size_(size) {
  setFixedSize(size_, size_);
  platform::ui::Theme::repaintOnChange(this);
}

void RocketPlaceholderTile::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const auto& colours = platform::ui::Theme::of(this).colors();
  painter.fillRect(rect(), colours.surfaceAlt);
  // Dividing by 2.0 keeps odd sizes centred: 53 gives an icon of 26.5. At 120 the icon is 60 and
  // its box starts at 30, 30.
  const double icon = size_ / 2.0;
  const QRectF box(QPointF(width() / 2.0 - icon / 2, height() / 2.0 - icon / 2), QSizeF(icon, icon));
  platform::ui::paintMaterialIcon(painter, box, "rocket_launch", colours.dimText, icon);
}

QWidget* rocketPlaceholderTile(int size, QWidget* parent) { return new RocketPlaceholderTile(size, parent); }

}  // namespace orvane::aerospace
