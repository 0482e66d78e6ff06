/*
 * Draws and drives a slider whose state is two ordered whole positions. A press picks a thumb, and
 * press, move and release all pass their x through moveDragged, which turns it into a position,
 * stops it at the other thumb and reports a real change. Painting and hit testing share xOf, so a
 * thumb is grabbed where it is drawn. Positions set from code are not reported, which lets an
 * owner write values back from its callback without a loop.
 */
#include "common/settings/ui/range_slider.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/ui/theme.h"

namespace orvane::common::inline settings {

namespace {

constexpr int kThumbRadius = 10;
constexpr int kTrackHeight = 4;

}  // namespace

// At least one step, because xOf divides by steps_. The thumbs start at the two ends; high_ can
// use steps_ because steps_ is declared before it.
RangeSlider::RangeSlider(int steps, QWidget* parent) : QWidget(parent), steps_(std::max(1, steps)), high_(steps_) {
  setMinimumHeight(36);
  setCursor(Qt::PointingHandCursor);
}

void RangeSlider::setPositions(int low, int high) {
  low_ = std::clamp(low, 0, steps_);
  // Limited from below by the new low_, so a reversed pair collapses onto the low value: (6, 3)
  // over 8 steps becomes 6 and 6.
  high_ = std::clamp(high, low_, steps_);
  update();
}

// The track is inset by a thumb radius at both ends so that the end thumbs fit. At width 240 with
// 8 steps, position 2 lies at 10 + 220 * 2 / 8 = 65.
int RangeSlider::xOf(int position) const {
  const int span = width() - 2 * kThumbRadius;
  return kThumbRadius + static_cast<int>(std::lround(static_cast<double>(span) * position / steps_));
}

// The inverse of xOf, snapping to the nearest step: at width 240 with 8 steps, x = 70 gives 60 /
// 220 * 8 = 2.18, so 2. The span of at least 1 avoids a division by zero in a very narrow widget,
// and an x beyond the track gives an end position.
int RangeSlider::positionAt(int x) const {
  const int span = std::max(1, width() - 2 * kThumbRadius);
  const double fraction = static_cast<double>(x - kThumbRadius) / span;
  return std::clamp(static_cast<int>(std::lround(fraction * steps_)), 0, steps_);
}

void RangeSlider::paintEvent(QPaintEvent*) {
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(this).colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const int y = height() / 2;
  painter.setPen(Qt::NoPen);
  painter.setBrush(colors.border);
  painter.drawRoundedRect(QRectF(kThumbRadius, y - kTrackHeight / 2.0, width() - 2 * kThumbRadius, kTrackHeight), 2, 2);
  painter.setBrush(colors.accent);
  painter.drawRect(QRectF(xOf(low_), y - kTrackHeight / 2.0, xOf(high_) - xOf(low_), kTrackHeight));
  for (const int position : {low_, high_}) painter.drawEllipse(QPointF(xOf(position), y), kThumbRadius, kThumbRadius);
}

void RangeSlider::mousePressEvent(QMouseEvent* event) {
  const int x = static_cast<int>(event->position().x());
  const int toLow = std::abs(x - xOf(low_));
  const int toHigh = std::abs(x - xOf(high_));
  // Thumbs on one spot: the side of the press decides which one moves.
  if (toLow == toHigh) {
    dragged_ = x < xOf(low_) ? Thumb::low : Thumb::high;
  } else {
    dragged_ = toLow < toHigh ? Thumb::low : Thumb::high;
  }
  // The chosen thumb jumps to the press at once, so a plain click on the track sets a value.
  moveDragged(x);
}

void RangeSlider::mouseMoveEvent(QMouseEvent* event) {
  if (dragged_ != Thumb::none) moveDragged(static_cast<int>(event->position().x()));
}

void RangeSlider::mouseReleaseEvent(QMouseEvent* event) {
  // The last move is reported before dragged_ is cleared, so an owner that asks dragging() in the
  // callback still sees a drag.
  if (dragged_ != Thumb::none) moveDragged(static_cast<int>(event->position().x()));
  dragged_ = Thumb::none;
}

void RangeSlider::moveDragged(int x) {
  const int position = positionAt(x);
  // A thumb stops at the other instead of pushing it: with thumbs at 2 and 5, dragging the low one
  // to 7 leaves it at 5.
  const int low = dragged_ == Thumb::low ? std::min(position, high_) : low_;
  const int high = dragged_ == Thumb::high ? std::max(position, low_) : high_;
  // Pointer movement within one step ends here, without a repaint or a report.
  if (low == low_ && high == high_) return;
  low_ = low;
  high_ = high;
  update();
  // Called last, when low() and high() already return the new pair.
  if (onChanged_) onChanged_(low_, high_);
}

}  // namespace orvane::common::settings
