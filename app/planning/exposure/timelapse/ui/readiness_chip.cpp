/*
 * Shows one fact as an icon and text on a rounded tint, with the colour derived from the three-way
 * state in color(). The constructor uses that colour for both labels, and the paint handler asks
 * for it again at each paint. State, icon and text are fixed at construction.
 */
#include "planning/exposure/timelapse/ui/readiness_chip.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

ReadinessChip::ReadinessChip(const std::string& text, std::optional<bool> state, std::optional<std::string> icon,
                             std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), state_(state), onTap_(std::move(onTap)) {
  setObjectName(QStringLiteral("readinessChip"));
  // A given icon replaces only the symbol, not the colour: state false with icon "usb" shows usb
  // in amber. The unknown case is tested before the value, so *state is read only when there is
  // one.
  iconName_ = icon ? *icon : !state ? "help_outline" : *state ? "check_circle" : "warning";
  setMinimumHeight(44);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(10, 4, 12, 4);
  row->setSpacing(6);
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  icon_ = new QLabel(platform::ui::materialIcon(iconName_), this);
  icon_->setFont(platform::ui::materialIconFont(theme.textSize(1.15)));
  label_ = new QLabel(QString::fromStdString(text), this);
  label_->setFont(theme.font(0.92, 500));
  label_->setWordWrap(true);
  const QString style = QStringLiteral("color: %1;").arg(color().name());
  icon_->setStyleSheet(style);
  label_->setStyleSheet(style);
  row->addWidget(icon_);
  row->addWidget(label_, 1);
  // The member is tested here because the onTap parameter has already been moved from.
  if (onTap_) setCursor(Qt::PointingHandCursor);
  platform::ui::Theme::repaintOnChange(this);
}

QString ReadinessChip::text() const { return label_->text(); }

QColor ReadinessChip::color() const {
  const auto& colors = platform::ui::Theme::of(this).colors();
  if (!state_) return colors.dimText;
  return *state_ ? colors.statusGood : colors.statusCaution;
}

void ReadinessChip::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QColor tint = color();
  tint.setAlphaF(0.10);
  painter.setPen(Qt::NoPen);
  painter.setBrush(tint);
  painter.drawRoundedRect(QRectF(rect()), 10, 10);
}

void ReadinessChip::mouseReleaseEvent(QMouseEvent* event) {
  // Only a left-button release inside the chip counts, so dragging off before letting go cancels
  // the tap.
  if (onTap_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) onTap_();
  QWidget::mouseReleaseEvent(event);
}

}  // namespace orvane::planning
