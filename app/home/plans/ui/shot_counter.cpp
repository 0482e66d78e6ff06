#include "home/plans/ui/shot_counter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/ui/cubic_curve.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::home {

using platform::ui::Theme;

namespace {
constexpr double kCountSize = 1.0;  // × the base font size
constexpr int kArrow = 16;
constexpr double kCountTop = 13;  // leaves room for the floating "+1"
}  // namespace

ShotCounter::ShotCounter(std::int64_t count, std::function<void()> onOpen, QWidget* parent)
    : QAbstractButton(parent), count_(count), onOpen_(std::move(onOpen)) {
  setCursor(Qt::PointingHandCursor);
  runListener_ = run_.addListener([this] { update(); });
  connect(this, &QAbstractButton::clicked, this, [this] {
    if (onOpen_) onOpen_();
  });
  Theme::repaintOnChange(this);
}

void ShotCounter::setCount(std::int64_t count) {
  const bool oneMore = count == count_ + 1;
  count_ = count;
  if (oneMore) {
    run_.setValue(0);
    run_.forward();
  }
  updateGeometry();
  update();
}

double ShotCounter::countScale(double v) {
  if (v > 0 && v < 0.25) return 1 + 0.25 * std::sin(std::numbers::pi * v / 0.25);
  return 1;
}

double ShotCounter::plusOneOffset(double v) { return -4 - 10 * platform::ui::curves::easeOut(v); }

double ShotCounter::plusOneOpacity(double v) {
  return std::clamp(1 - platform::ui::curves::easeIn(v), 0.0, 1.0);
}

QSize ShotCounter::sizeHint() const {
  const QFontMetricsF metrics(Theme::of(this).font(kCountSize, 700));
  return QSize(static_cast<int>(std::ceil(metrics.horizontalAdvance(QString::number(count_)))) + kArrow + 14, 42);
}

void ShotCounter::paintEvent(QPaintEvent*) {
  const Theme& theme = Theme::of(this);
  const auto& colors = theme.colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  if (isDown()) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(colors.accentSoft);
    painter.drawRoundedRect(rect().adjusted(1, 4, -1, -4), 12, 12);
  }
  const QFont font = theme.font(kCountSize, 700);
  const QFontMetricsF metrics(font);
  const QString text = QString::number(count_);
  const double textWidth = metrics.horizontalAdvance(text);
  const double left = 6;
  const QRectF countRect(left, kCountTop, textWidth, metrics.height());
  const double v = run_.value();

  painter.save();
  const double scale = countScale(v);
  painter.translate(countRect.center());
  painter.scale(scale, scale);
  painter.translate(-countRect.center());
  painter.setFont(font);
  painter.setPen(colors.text);
  painter.drawText(countRect, Qt::AlignCenter, text);
  painter.restore();

  painter.setFont(platform::ui::materialIconFont(kArrow));
  painter.setPen(colors.dimText);
  painter.drawText(QRectF(countRect.right() + 1, countRect.center().y() - kArrow / 2.0, kArrow, kArrow), Qt::AlignCenter,
                   platform::ui::materialIcon("keyboard_arrow_down"));

  if (run_.isAnimating()) {
    QFont small = theme.font(kCountSize * 0.75, 700);
    painter.setFont(small);
    QColor ink = colors.accent;
    ink.setAlphaF(plusOneOpacity(v));
    painter.setPen(ink);
    const QFontMetricsF smallMetrics(small);
    painter.drawText(QRectF(countRect.left(), countRect.top() + plusOneOffset(v) - smallMetrics.height() / 2,
                            std::max(textWidth, smallMetrics.horizontalAdvance(QStringLiteral("+1"))),
                            smallMetrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("+1"));
  }
}

}  // namespace orvane::home
