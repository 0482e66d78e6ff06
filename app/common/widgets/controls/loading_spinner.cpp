#include "common/widgets/controls/loading_spinner.h"

#include <QPainter>
#include <cmath>
#include <numbers>

#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {

using platform::ui::AnimationStatus;
using platform::ui::Theme;

LoadingSpinner::LoadingSpinner(std::optional<int> size, double strokeWidth, QColor color, QWidget* parent)
    : QWidget(parent),
      side_(size.value_or(kDefaultSize)),
      strokeWidth_(strokeWidth),
      color_(std::move(color)),
      turn_({.duration = std::chrono::milliseconds(1000)}) {
  setMinimumSize(side_, side_);
  repaint_ = turn_.addListener([this] { update(); });
  // One turn after another for as long as the spinner is shown.
  restart_ = turn_.addStatusListener([this](AnimationStatus status) {
    if (status != AnimationStatus::completed || !isVisible()) return;
    turn_.setValue(0);
    turn_.forward();
  });
  Theme::repaintOnChange(this);
}

LoadingSpinner::~LoadingSpinner() = default;

void LoadingSpinner::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!turn_.isAnimating()) turn_.forward();
}

void LoadingSpinner::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  turn_.stop();
}

void LoadingSpinner::paintEvent(QPaintEvent*) {
  const QColor color = color_.isValid() ? color_ : Theme::of(this).colors().accent;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(color, strokeWidth_, Qt::SolidLine, Qt::FlatCap));
  const double inset = strokeWidth_ / 2;
  const QRectF square(QRectF(rect()).center() - QPointF(side_ / 2.0, side_ / 2.0), QSizeF(side_, side_));
  const QRectF ring = square.adjusted(inset, inset, -inset, -inset);
  // The arc breathes between a quarter and three quarters of the circle.
  const double t = turn_.value();
  const double sweep = 90 + 180 * (0.5 - 0.5 * std::cos(2 * std::numbers::pi * t));
  const double start = 90 - 360 * t;
  painter.drawArc(ring, static_cast<int>(start * 16), static_cast<int>(-sweep * 16));
}

}  // namespace orvane::common::widgets
