/*
 * Paints a themed background with a dimmed icon and a wrapped message around the middle of the
 * widget, and repaints when the theme changes.
 */
#include "home/page/unavailable_pane.h"

#include <QPainter>

#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::home {

using platform::ui::Theme;

UnavailablePane::UnavailablePane(std::string icon, QString message, QWidget* parent)
    : QWidget(parent), icon_(std::move(icon)), message_(std::move(message)) {
  Theme::repaintOnChange(this);
}

void UnavailablePane::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const Theme& theme = Theme::of(this);
  painter.fillRect(rect(), theme.colors().background);
  // Icon and text are placed from the centre: in a pane 200 high the centre is at 100, the icon
  // box spans 44 to 92 and the text starts at 96.
  const QPointF centre = QRectF(rect()).center();
  platform::ui::paintMaterialIcon(painter, QRectF(centre.x() - 24, centre.y() - 56, 48, 48), icon_,
                                  theme.colors().dimText, 40);
  painter.setPen(theme.colors().dimText);
  painter.setFont(theme.font(1.0, 600));
  painter.drawText(QRectF(16, centre.y() - 4, width() - 32, 48), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                   message_);
}

}  // namespace orvane::home
