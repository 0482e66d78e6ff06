/*
 * Paints a fixed-size round button whose look follows from the active flag, set once at
 * construction, and from the widget's enabled state. Both the circle and the icon take their
 * colours from the theme at paint time, and no colour is stored.
 */
#include "viewfinder/overlays/ui/viewfinder_icon_toggle.h"

#include <QPainter>
#include <QPainterPath>

#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::viewfinder {

ViewfinderIconToggle::ViewfinderIconToggle(std::string icon, QString tooltip, std::function<void()> onTap,
                                           bool active, QWidget* parent)
    : InkButton(std::move(onTap), tooltip, parent), icon_(std::move(icon)), active_(active) {
  setObjectName("viewfinderIconToggle");
  setAccessibleName(tooltip);
  setFixedSize(kSize, kSize);
}

QColor ViewfinderIconToggle::iconColor() const {
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(this).colors();
  // Tested before the active flag: a disabled active button is dim too, and paintEvent drops its
  // circle by the same test.
  if (!isEnabled()) return colors.dimText;
  return active_ ? colors.accent : colors.text;
}

void ViewfinderIconToggle::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QPointF centre = QRectF(rect()).center();
  if (active_ && isEnabled()) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(platform::ui::withAlpha(platform::ui::Theme::of(this).colors().accent, 0.16));
    painter.drawEllipse(centre, kSize / 2.0, kSize / 2.0);
  }
  // The ink's radius of 18 is more than half the side (16), so the widget's edges cut it at the
  // four sides.
  QPainterPath ink;
  ink.addEllipse(centre, kInkRadius, kInkRadius);
  paintInk(painter, ink);
  platform::ui::paintMaterialIcon(painter, QRectF(centre.x() - kIconSize / 2.0, centre.y() - kIconSize / 2.0,
                                                  kIconSize, kIconSize),
                                  icon_, iconColor(), kIconSize);
}

}  // namespace orvane::viewfinder
