/*
 * Draws a rounded button with an icon and a localized text centred in it, and hands its stored
 * eclipse to a callback when a left press is released inside it. The size hint and the painting
 * each work out the same font, icon size and gap, so a change to one must be made in the other.
 */
#include "planning/eclipse_catalogue/details/eclipse_auto_shoot_button.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "common/l10n/message_lookup.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

using platform::ui::Theme;

namespace {

constexpr double kRadius = 12.0;
constexpr double kVerticalPadding = 12.0;
constexpr double kIconGap = 8.0;

QString buttonText(const QWidget* context) {
  return QString::fromStdString(common::appLocalizationsOf(context)->message("text_auto_shoot"));
}

}  // namespace

EclipseAutoShootButton::EclipseAutoShootButton(EclipsePlayerInput eclipse,
                                               std::function<void(const EclipsePlayerInput&)> open, QWidget* parent)
    : QWidget(parent), eclipse_(std::move(eclipse)), open_(std::move(open)) {
  setObjectName("eclipseAutoShootButton");
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  Theme::repaintOnChange(this);
}

QSize EclipseAutoShootButton::sizeHint() const {
  const QFontMetricsF metrics(Theme::of(this).font(1.0, 700));
  // With a base font size of 10 the icon is 13 pixels; beside text 12 pixels high the button
  // becomes 13 + 24 = 37 pixels high.
  const double icon = Theme::of(this).baseFontSize() * 1.3;
  return {static_cast<int>(std::ceil(icon + kIconGap + metrics.horizontalAdvance(buttonText(this)) + 2 * kRadius)),
          static_cast<int>(std::ceil(std::max(icon, metrics.height()) + 2 * kVerticalPadding))};
}

void EclipseAutoShootButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const Theme& theme = Theme::of(this);
  const auto& colors = theme.colors();
  // The half-pixel inset puts the one-pixel border on pixel centres, so it stays sharp and inside
  // the widget.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  painter.setPen(QPen(colors.accentBorder, 1.0));
  painter.setBrush(colors.accentSoft);
  painter.drawRoundedRect(box, kRadius, kRadius);

  const QFont font = theme.font(1.0, 700);
  const QString text = buttonText(this);
  const QFontMetricsF metrics(font);
  const double icon = theme.baseFontSize() * 1.3;
  const double contentWidth = icon + kIconGap + metrics.horizontalAdvance(text);
  // A width of 300 with 120 of content starts at 90; a button narrower than its content gets a
  // negative start and overflows equally on both sides.
  const double left = (width() - contentWidth) / 2;
  platform::ui::paintMaterialIcon(painter, QRectF(left, (height() - icon) / 2, icon, icon), "exposure", colors.accent,
                                  icon);
  painter.setFont(font);
  painter.setPen(colors.accent);
  // The extra pixel keeps rounding of the measured width from cutting the last letter.
  painter.drawText(QRectF(left + icon + kIconGap, 0, metrics.horizontalAdvance(text) + 1, height()),
                   Qt::AlignVCenter | Qt::AlignLeft, text);
}

void EclipseAutoShootButton::mousePressEvent(QMouseEvent* event) {
  pressed_ = event->button() == Qt::LeftButton;
  // Presses of other buttons are left unaccepted, so they pass on to the parent widget.
  event->setAccepted(pressed_);
}

void EclipseAutoShootButton::mouseReleaseEvent(QMouseEvent* event) {
  const bool tapped = pressed_ && rect().contains(event->position().toPoint());
  // Cleared before the callback runs; a release outside the button also ends the press, without
  // opening anything.
  pressed_ = false;
  if (tapped && open_) open_(eclipse_);
}

}  // namespace orvane::planning
