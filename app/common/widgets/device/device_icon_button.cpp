/*
 * Builds an auto-raised tool button whose 20 px icon is set once in the colour passed in; the
 * caller connects the click and must set a new icon to recolour it.
 */
#include "common/widgets/device/device_icon_button.h"

#include <QToolButton>

#include "platform/ui/material_icons.h"

namespace orvane::common::inline widgets {

QToolButton* deviceIconButton(const char* icon, const QString& tooltip, const QColor& colour, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setIcon(platform::ui::materialQIcon(icon, colour, 20));
  button->setIconSize(QSize(20, 20));
  button->setToolTip(tooltip);
  button->setAutoRaise(true);
  button->setCursor(Qt::PointingHandCursor);
  return button;
}

}  // namespace orvane::common::inline widgets
