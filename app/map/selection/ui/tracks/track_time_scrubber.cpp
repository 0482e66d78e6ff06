/*
 * Paints a bar with a knob and reports presses and drags as a share of the width. A seek does not
 * move the knob: it only calls the callback, and the knob follows when the owner passes new times
 * to setTimes.
 */
#include "map/selection/ui/tracks/track_time_scrubber.h"

#include <QMouseEvent>
#include <cmath>
#include <QPainter>

#include "platform/ui/theme.h"
#include "user_data/tracks/core/track_time_pinning.h"

namespace orvane::map {

TrackTimeScrubber::TrackTimeScrubber(std::function<void(double)> onSeek, QWidget* parent)
    : QWidget(parent), onSeek_(std::move(onSeek)) {
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setFixedHeight(static_cast<int>(std::ceil(24 * scale())));
}

void TrackTimeScrubber::setTimes(std::int64_t start, std::int64_t end, std::int64_t time) {
  const double fraction = user_data::scrubberFraction(start, end, time);
  const bool outside = user_data::scrubberOutside(start, end, time);
  // Repainting is skipped when neither the knob's place nor its colour would change.
  if (fraction == fraction_ && outside == outside_) return;
  fraction_ = fraction;
  outside_ = outside;
  update();
}

double TrackTimeScrubber::scale() const {
  const QFont text = platform::ui::Theme::of(this).font(13.0 / 16.0);
  // A font sized in points has no pixel size, so its points are converted at 96 dpi: 9.75 pt gives
  // 13 px and a scale of 1, while 19.5 px gives 1.5.
  const double pixels = text.pixelSize() > 0 ? text.pixelSize() : text.pointSizeF() * 96.0 / 72.0;
  return pixels > 0 ? pixels / 13.0 : 1.0;
}

QColor TrackTimeScrubber::knobColour() const {
  const auto& colors = platform::ui::Theme::of(this).colors();
  return outside_ ? colors.dimText : colors.accent;
}

QSize TrackTimeScrubber::sizeHint() const { return {240, static_cast<int>(std::ceil(24 * scale()))}; }

void TrackTimeScrubber::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const auto& colors = platform::ui::Theme::of(this).colors();
  const double s = scale();
  const double knob = 6 * s;
  const double thickness = 4 * s;
  const double mid = height() / 2.0;
  const double left = knob;
  const double right = width() - knob;
  painter.setPen(QPen(platform::ui::withAlpha(colors.border, 0.35), thickness, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(QPointF(left, mid), QPointF(right, mid));
  // The bar is inset by the knob's radius so the knob stays whole at both ends. At width 240 and
  // scale 1, a fraction of 0.25 lands at 6 + 228 × 0.25 = 63.
  const double x = left + (right - left) * fraction_;
  painter.setPen(QPen(knobColour(), thickness, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(QPointF(left, mid), QPointF(x, mid));
  painter.setPen(Qt::NoPen);
  painter.setBrush(knobColour());
  painter.drawEllipse(QPointF(x, mid), knob, knob);
}

void TrackTimeScrubber::seekAt(double x) {
  // The share is not clamped here: a drag past either edge gives a value below 0 or above 1.
  if (onSeek_ && width() > 0) onSeek_(x / width());
}

void TrackTimeScrubber::mousePressEvent(QMouseEvent* event) { seekAt(event->position().x()); }

void TrackTimeScrubber::mouseMoveEvent(QMouseEvent* event) {
  if (event->buttons() & Qt::LeftButton) seekAt(event->position().x());
}

}  // namespace orvane::map
