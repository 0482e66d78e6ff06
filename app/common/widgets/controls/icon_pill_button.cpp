#include "common/widgets/controls/icon_pill_button.h"

#include <QEnterEvent>
#include <QPainter>
#include <QPainterPath>
#include <chrono>
#include <cmath>

#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {
namespace {

constexpr int kIconSize = 17;
constexpr int kHorizontalPadding = 12;
constexpr int kGap = 6;
constexpr int kHeight = 34;

QColor withAlpha(QColor colour, double alpha) {
  colour.setAlphaF(static_cast<float>(alpha));
  return colour;
}

}  // namespace

IconPillButton::IconPillButton(IconPillButtonParams params, QWidget* parent)
    : QAbstractButton(parent), params_(std::move(params)), hover_({.duration = std::chrono::milliseconds(140)}) {
  setText(params_.label);
  setAttribute(Qt::WA_Hover);
  setCursor(params_.action ? Qt::PointingHandCursor : Qt::ArrowCursor);
  setEnabled(static_cast<bool>(params_.action));
  hoverListener_ = hover_.addListener([this] { update(); });
  connect(this, &QAbstractButton::clicked, this, [this] {
    // The action may replace this pill's page; run a copy.
    if (const std::function<void()> action = params_.action) action();
  });
  platform::ui::Theme::repaintOnChange(this);
}

void IconPillButton::setAction(std::function<void()> action) {
  params_.action = std::move(action);
  setEnabled(static_cast<bool>(params_.action));
  setCursor(params_.action ? Qt::PointingHandCursor : Qt::ArrowCursor);
  if (!params_.action) hover_.setValue(0);
  update();
}

QSize IconPillButton::sizeHint() const {
  const QFont labelFont = platform::ui::Theme::of(this).font(0.72, 600);
  // Measured on this widget's paint device, plus a little room, so that the
  // label painted later is never cut.
  const int labelWidth = static_cast<int>(std::ceil(QFontMetricsF(labelFont, this).horizontalAdvance(params_.label))) + 4;
  return {kHorizontalPadding * 2 + kIconSize + (params_.label.isEmpty() ? 0 : kGap + labelWidth), kHeight};
}

void IconPillButton::enterEvent(QEnterEvent* event) {
  if (params_.action) hover_.forward();
  QAbstractButton::enterEvent(event);
}

void IconPillButton::leaveEvent(QEvent* event) {
  hover_.reverse();
  QAbstractButton::leaveEvent(event);
}

void IconPillButton::paintEvent(QPaintEvent*) {
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const platform::ui::ThemeColors& colors = theme.colors();
  const bool enabled = static_cast<bool>(params_.action);
  const QColor base = params_.colour.value_or(colors.accent);
  const QColor ink = enabled ? (params_.filled ? QColor(Qt::white) : base) : colors.dimText;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  const double radius = box.height() / 2;
  QColor fill = params_.filled ? (enabled ? base : colors.off) : QColor(Qt::transparent);
  QColor border = enabled ? withAlpha(base, 0.45) : colors.border;
  if (enabled && !params_.filled) {
    const double t = hover_.value();
    fill = withAlpha(base, 0.12 * t);
    const QColor full = base;
    border = QColor::fromRgbF(border.redF() + (full.redF() - border.redF()) * t,
                              border.greenF() + (full.greenF() - border.greenF()) * t,
                              border.blueF() + (full.blueF() - border.blueF()) * t,
                              border.alphaF() + (full.alphaF() - border.alphaF()) * t);
  }
  painter.setPen(QPen(border, 1));
  painter.setBrush(fill);
  painter.drawRoundedRect(box, radius, radius);

  const QSize hint = sizeHint();
  const int left = std::max(kHorizontalPadding, (width() - hint.width()) / 2 + kHorizontalPadding);
  painter.setPen(ink);
  painter.setFont(platform::ui::materialIconFont(kIconSize));
  painter.drawText(QRect(left, 0, kIconSize, height()), Qt::AlignCenter, platform::ui::materialIcon(params_.icon));
  if (!params_.label.isEmpty()) {
    painter.setFont(theme.font(0.72, 600));
    const QRect labelBox(left + kIconSize + kGap, 0, width() - left - kIconSize - kGap - kHorizontalPadding, height());
    painter.drawText(labelBox, Qt::AlignVCenter | Qt::AlignLeft,
                     painter.fontMetrics().elidedText(params_.label, Qt::ElideRight, labelBox.width()));
  }
}

}  // namespace orvane::common::widgets
