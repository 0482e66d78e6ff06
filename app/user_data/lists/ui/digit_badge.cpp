/*
 * Draws a count in a box whose size does not depend on the number, so badges in a column line up.
 * sizeHint, textScale and paintEvent all measure with badgeFont, which keeps the box and the text
 * in step. Whether onTap_ is set decides the cursor, the colour, the hover ink and whether a click
 * is taken.
 */
#include "user_data/lists/ui/digit_badge.h"

#include <algorithm>
#include <cmath>

#include <QEnterEvent>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

#include "platform/ui/theme.h"

namespace orvane::user_data {
namespace {

constexpr double kHorizontalPadding = 12;
constexpr double kVerticalPadding = 6;
constexpr int kMinimumHeight = 48;

}  // namespace

DigitBadge::DigitBadge(int count, std::function<void()> onTap, std::optional<QString> tooltip, QWidget* parent)
    : QWidget(parent), text_(QString::number(count)), onTap_(std::move(onTap)) {
  setObjectName("digitBadge");
  if (tooltip) setToolTip(*tooltip);
  if (onTap_) setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QFont DigitBadge::badgeFont() const { return platform::ui::Theme::of(this).font(0.85, 700); }

QSize DigitBadge::sizeHint() const {
  const QFontMetricsF metrics(badgeFont());
  const double width = metrics.horizontalAdvance("888") + 2 * kHorizontalPadding;
  // The minimum usually wins: a font height of 16 gives 16 * 1.18 + 12 = 30.88, so the badge is 48
  // high.
  const double height = std::max<double>(kMinimumHeight, metrics.height() * 1.18 + 2 * kVerticalPadding);
  return {static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height))};
}

double DigitBadge::textScale() const {
  const QFontMetricsF metrics(badgeFont());
  // The room is the width of "888", rounded up. If that is 30 and the count needs 50, the text is
  // drawn at 0.6.
  const double room = sizeHint().width() - 2 * kHorizontalPadding;
  const double needed = metrics.horizontalAdvance(text_);
  return needed > room ? room / needed : 1.0;
}

void DigitBadge::paintEvent(QPaintEvent*) {
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  if (onTap_ && hovered_) {
    QColor ink = theme.colors().accent;
    ink.setAlphaF(0.12);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    painter.drawRoundedRect(QRectF(rect()), 12, 12);
  }
  QFont font = badgeFont();
  const double scale = textScale();
  // Rounds down so the text stays within the room, and stops at 1 because Qt rejects a pixel size
  // of 0. This relies on a font sized in pixels, since pixelSize is -1 for one sized in points.
  if (scale < 1) font.setPixelSize(std::max(1, static_cast<int>(std::floor(font.pixelSize() * scale))));
  painter.setFont(font);
  painter.setPen(onTap_ ? theme.colors().accent : theme.colors().dimText);
  painter.drawText(QRectF(rect()), Qt::AlignCenter, text_);
}

void DigitBadge::mouseReleaseEvent(QMouseEvent* event) {
  // A release outside the badge does not count, so a press can be called off by dragging away.
  if (onTap_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    onTap_();
    return;
  }
  // The base class ignores the event, which lets the parent widget handle a click on a badge
  // without an action.
  QWidget::mouseReleaseEvent(event);
}

void DigitBadge::enterEvent(QEnterEvent* event) {
  hovered_ = true;
  update();
  QWidget::enterEvent(event);
}

void DigitBadge::leaveEvent(QEvent* event) {
  hovered_ = false;
  update();
  QWidget::leaveEvent(event);
}

}  // namespace orvane::user_data
