/*
 * Paints a named icon, asking the colour role again at each paint, so a theme change needs no more
 * than a repaint. The chevron helpers choose icon names by text direction.
 */
#include "planning/deep_sky/ui/themed_icon.h"

#include <QPainter>

#include "platform/ui/material_icons.h"

namespace orvane::planning {

using platform::ui::Theme;

ThemedIcon::ThemedIcon(std::string name, int size, ColourRole colour, QWidget* parent)
    : QWidget(parent), name_(std::move(name)), size_(size), colour_(std::move(colour)) {
  setFixedSize(size_, size_);
  Theme::repaintOnChange(this);
}

void ThemedIcon::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const platform::ui::ThemeColors& colors = Theme::of(this).colors();
  // An empty role falls back to the theme's text colour.
  platform::ui::paintMaterialIcon(painter, QRectF(rect()), name_, colour_ ? colour_(colors) : colors.text, size_);
}

// Picked at the time of the call: an icon keeps the name it was built with.
std::string chevronTowardsEnd(const QWidget* view) {
  return view->layoutDirection() == Qt::RightToLeft ? "chevron_left" : "chevron_right";
}

std::string chevronTowardsStart(const QWidget* view) {
  return view->layoutDirection() == Qt::RightToLeft ? "chevron_right" : "chevron_left";
}

}  // namespace orvane::planning
