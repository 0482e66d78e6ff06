/*
 * Paints a still, three-quarter ring that lets mouse events through to what lies beneath.
 */
#include "user_data/marker_editor/ui/progress_ring.h"

#include <QPainter>

namespace orvane::user_data {

ProgressRing::ProgressRing(int size, double strokeWidth, QColor colour, QWidget* parent)
    : QWidget(parent), size_(size), strokeWidth_(strokeWidth), colour_(colour) {
  setObjectName("progressRing");
  setFixedSize(size, size);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ProgressRing::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPen pen(colour_, strokeWidth_);
  pen.setCapStyle(Qt::RoundCap);
  painter.setPen(pen);
  // Half the pen's width falls outside the path; a stroke of 3 gives an inset of 2.
  const double inset = strokeWidth_ / 2 + 0.5;
  // Qt counts sixteenths of a degree: from twelve o'clock, clockwise to nine.
  painter.drawArc(QRectF(rect()).adjusted(inset, inset, -inset, -inset), 90 * 16, -270 * 16);
}

}  // namespace orvane::user_data
