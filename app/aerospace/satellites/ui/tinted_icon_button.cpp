/*
 * Paints a flat icon button on top of the abstract button class, which supplies the press state
 * and the click signal. The colour is looked up in the current theme at each paint rather than
 * stored, so a theme change needs only a repaint.
 */
#include "aerospace/satellites/ui/tinted_icon_button.h"

#include <QPainter>

#include "platform/ui/material_icons.h"

namespace orvane::aerospace {

TintedIconButton::TintedIconButton(std::string icon, ColourRole colour, std::function<void()> onPressed,
                                   QString tooltip, QWidget* parent, int iconSize)
    : QAbstractButton(parent), icon_(std::move(icon)), colour_(std::move(colour)), iconSize_(iconSize) {
  setToolTip(tooltip);
  setAccessibleName(tooltip);
  setCursor(Qt::PointingHandCursor);
  // The virtual call resolves to this class's own sizeHint while the constructor runs, so the
  // fixed size is 36 × 36 whatever iconSize is.
  setFixedSize(sizeHint());
  platform::ui::Theme::repaintOnChange(this);
  connect(this, &QAbstractButton::clicked, this, [onPressed = std::move(onPressed)] {
    if (onPressed) onPressed();
  });
}

QColor TintedIconButton::iconColour() const {
  const auto& colors = platform::ui::Theme::of(this).colors();
  // An empty colour role falls back to the theme's text colour.
  return colour_ ? colour_(colors) : colors.text;
}

void TintedIconButton::setIcon(std::string icon) {
  icon_ = std::move(icon);
  update();
}

void TintedIconButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor colour = iconColour();
  if (isDown()) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(platform::ui::withAlpha(colour, 0.16));
    painter.drawEllipse(rect().adjusted(2, 2, -2, -2));
  }
  platform::ui::paintMaterialIcon(painter, QRectF(rect()), icon_, colour, iconSize_);
}

}  // namespace orvane::aerospace
