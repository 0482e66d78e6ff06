/*
 * Turns slider positions, counted in minutes since midnight, into local date-times of one day and
 * back, and draws that day as a track with a round thumb. The owner pushes times in through
 * setTime, and a drag goes out through onPreview and onCommit with the times timeAt builds. The
 * date held in params_.time ties both directions together, since a position carries no day of its
 * own.
 */
#include "weather/cloud_profile/ui/cloud_profile_time_slider.h"

#include <QPainter>
#include <QSignalBlocker>
#include <QStyleOptionSlider>
#include <algorithm>
#include <cmath>

#include "common/format/date_formatters.h"
#include "common/format/view_format_context.h"
#include "common/widgets/painters/canvas_painting.h"
#include "platform/ui/theme.h"

namespace orvane::weather {

using base::DateTime;

CloudProfileTimeSlider::CloudProfileTimeSlider(CloudProfileTimeSliderParams params, QWidget* parent)
    : QSlider(Qt::Horizontal, parent), params_(std::move(params)) {
  setObjectName("cloudProfileTimeSlider");
  // The range has to be set before setTime below: QSlider starts with 0 to 99, so 14:30, minute
  // 870, would be clamped to 99.
  setRange(0, kLastMinute);
  setMinimumHeight(2 * kTrackHeight + 4);
  // With this attribute Qt repaints on enter and leave, so the two event handlers only flip
  // hovered_ and need no update().
  setAttribute(Qt::WA_Hover);
  setTime(params_.time);
  connect(this, &QSlider::sliderMoved, this, [this](int v) {
    describe(v);
    if (params_.onPreview) params_.onPreview(timeAt(v));
  });
  connect(this, &QSlider::valueChanged, this, [this](int v) { describe(v); });
  // The slider already counts as up when this signal arrives, so a setTime made from onCommit is
  // not ignored.
  connect(this, &QSlider::sliderReleased, this, [this] {
    if (params_.onCommit) params_.onCommit(timeAt(sliderPosition()));
  });
}

void CloudProfileTimeSlider::setTime(const DateTime& time) {
  if (isSliderDown()) return;
  params_.time = time;
  // With signals blocked valueChanged does not fire, so the description is refreshed by hand;
  // update() covers a new date at an unchanged minute.
  const QSignalBlocker block(this);
  setValue(time.hour() * 60 + time.minute());
  describe(value());
  update();
}

// Relies on DateTime::local carrying large minute counts into hours: position 870 gives 14:30 of
// the held day.
DateTime CloudProfileTimeSlider::timeAt(double position) const {
  const DateTime& t = params_.time;
  return DateTime::local(t.year(), t.month(), t.day(), 0, static_cast<int>(std::lround(position)));
}

DateTime CloudProfileTimeSlider::dayStart() const {
  const DateTime& t = params_.time;
  return DateTime::local(t.year(), t.month(), t.day());
}

DateTime CloudProfileTimeSlider::dayEnd() const {
  const DateTime& t = params_.time;
  return DateTime::local(t.year(), t.month(), t.day() + 1);
}

void CloudProfileTimeSlider::describe(int minutes) {
  // Assistive tools read the position as the clock time it stands for.
  setAccessibleDescription(
      QString::fromStdString(common::formatClockTime(common::formatContextOf(this), timeAt(minutes))));
}

void CloudProfileTimeSlider::enterEvent(QEnterEvent* event) {
  hovered_ = true;
  QSlider::enterEvent(event);
}

void CloudProfileTimeSlider::leaveEvent(QEvent* event) {
  hovered_ = false;
  QSlider::leaveEvent(event);
}

void CloudProfileTimeSlider::paintEvent(QPaintEvent*) {
  QStyleOptionSlider option;
  initStyleOption(&option);
  const QRect handle = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(this).colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The track runs between the handle's centres at both ends.
  const double half = handle.width() / 2.0;
  const QRectF track(half, (height() - kTrackHeight) / 2.0, std::max(0.0, width() - 2 * half), kTrackHeight);
  painter.setPen(Qt::NoPen);
  painter.setBrush(colors.surfaceAlt);
  painter.drawRoundedRect(track, kTrackHeight / 2.0, kTrackHeight / 2.0);
  if (params_.instantOfWallClock) {
    common::paintDaylightGradient(painter, track, params_.instantOfWallClock(dayEnd()),
                                  params_.instantOfWallClock(dayStart()), params_.latitude, params_.longitude);
  }
  // QRect::center() names a whole pixel and 0.5 more is its middle, so a 21 px handle at 0 gives
  // 10.5, half its width.
  const QPointF centre(handle.center().x() + 0.5, height() / 2.0);
  const double radius = kTrackHeight / 2.0 + 2;
  if (isSliderDown() || hovered_) {
    QColor halo = colors.accent;
    halo.setAlphaF(0.15f);
    painter.setBrush(halo);
    painter.drawEllipse(centre, 2 * radius, 2 * radius);
  }
  painter.setBrush(colors.accent);
  painter.drawEllipse(centre, radius, radius);
}

}  // namespace orvane::weather
