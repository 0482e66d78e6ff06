/*
 * Reuses the opacity effect already on the widget or installs one, displacing a graphics effect of
 * another kind, then clamps the value and switches the effect off at 1.
 */
#include "platform/ui/opacity_fade.h"

#include <QGraphicsOpacityEffect>
#include <QWidget>
#include <algorithm>

namespace orvane::platform::ui {

void setFadeOpacity(QWidget* widget, double opacity) {
  auto* effect = qobject_cast<QGraphicsOpacityEffect*>(widget->graphicsEffect());
  if (effect == nullptr) {
    effect = new QGraphicsOpacityEffect(widget);
    widget->setGraphicsEffect(effect);
  }
  const double clamped = std::clamp(opacity, 0.0, 1.0);
  effect->setOpacity(clamped);
  effect->setEnabled(clamped < 1);
}

}  // namespace orvane::platform::ui
