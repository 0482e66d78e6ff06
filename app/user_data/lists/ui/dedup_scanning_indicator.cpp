/*
 * Draws a three-quarter arc that a timer turns. Each tick advances angle_ and requests a repaint,
 * and paintEvent derives the arc from that angle alone.
 */
#include "user_data/lists/ui/dedup_scanning_indicator.h"

#include <QPainter>
#include <QPen>

#include "platform/ui/theme.h"

namespace orvane::user_data {

DedupScanningIndicator::DedupScanningIndicator(QWidget* parent) : QWidget(parent) {
  setObjectName("dedupScanningIndicator");
  setFixedWidth(220);
  setMinimumHeight(64);
  // At 30 degrees every 50 ms a full turn takes 12 ticks, about 0.6 seconds.
  startTimer(50);
}

void DedupScanningIndicator::timerEvent(QTimerEvent*) {
  angle_ = (angle_ + 30) % 360;
  update();
}

void DedupScanningIndicator::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPen pen(platform::ui::Theme::of(this).colors().accent, 4);
  pen.setCapStyle(Qt::RoundCap);
  painter.setPen(pen);
  const QRectF circle(width() / 2.0 - 18, height() / 2.0 - 18, 36, 36);
  // Qt counts arc angles in sixteenths of a degree, counter-clockwise, so the negated start makes
  // the arc turn clockwise.
  painter.drawArc(circle, -angle_ * 16, 270 * 16);
}

}  // namespace orvane::user_data
