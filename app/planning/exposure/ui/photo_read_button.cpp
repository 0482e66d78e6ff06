/*
 * Paints a button that either shows an icon and calls back on release, or shows a ring and ignores
 * the mouse. The mode is fixed at construction, so changing it takes a new widget.
 */
#include "planning/exposure/ui/photo_read_button.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

PhotoReadButton::PhotoReadButton(bool reading, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), reading_(reading), onTap_(std::move(onTap)) {
  setObjectName(QStringLiteral("photoReadButton"));
  setFixedWidth(48);
  setMinimumHeight(48);
  if (!reading_) setCursor(Qt::PointingHandCursor);
}

void PhotoReadButton::paintEvent(QPaintEvent*) {
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing, true);
  // Half a pixel inwards puts the one-pixel outline on whole pixels and keeps it inside the
  // widget.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  painter.setPen(QPen(theme.colors().border, 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawRoundedRect(box, 10, 10);
  if (reading_) {
    const QRectF ring(box.center() - QPointF(9, 9), QSizeF(18, 18));
    painter.setPen(QPen(theme.colors().accent, 2, Qt::SolidLine, Qt::RoundCap));
    // Qt counts arcs in sixteenths of a degree, and negative spans run clockwise: from the top
    // through 270 degrees, leaving the upper left quarter open.
    painter.drawArc(ring, 90 * 16, -270 * 16);
    return;
  }
  painter.setPen(theme.colors().accent);
  painter.setFont(platform::ui::materialIconFont(22));
  painter.drawText(box, Qt::AlignCenter, platform::ui::materialIcon("add_photo_alternate"));
}

void PhotoReadButton::mouseReleaseEvent(QMouseEvent* event) {
  // Letting go outside the button cancels the tap, and an empty callback is skipped.
  if (!reading_ && rect().contains(event->position().toPoint()) && onTap_) onTap_();
}

}  // namespace orvane::planning
