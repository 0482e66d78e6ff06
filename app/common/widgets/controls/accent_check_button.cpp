#include "common/widgets/controls/accent_check_button.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {

using platform::ui::Theme;

AccentCheckButton::AccentCheckButton(std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), onTap_(std::move(onTap)) {
  setFixedSize(40, 40);
  setCursor(Qt::PointingHandCursor);
  Theme::repaintOnChange(this);
}

void AccentCheckButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const auto& colors = Theme::of(this).colors();
  painter.setPen(Qt::NoPen);
  painter.setBrush(colors.accent);
  painter.drawRoundedRect(QRectF(rect()), 10, 10);
  platform::ui::paintMaterialIcon(painter, QRectF(rect()), "check", colors.accentInk, 20);
}

void AccentCheckButton::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) onTap_();
}

}  // namespace orvane::common::inline widgets
