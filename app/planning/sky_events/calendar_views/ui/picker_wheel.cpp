/*
 * Draws a vertical wheel of labelled rows and turns drags, flings and mouse-wheel steps into one
 * shared fractional scroll position, measured in rows. A change of that position triggers a
 * repaint, and painting places the rows by their distance from it. Wheel steps and flings end in
 * the same closing step as a slow drag, which snaps to a whole row and reports the index if it
 * differs from the current one.
 */
#include "planning/sky_events/calendar_views/ui/picker_wheel.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "planning/sky_events/calendar_views/core/calendar_paging_model.h"
#include "planning/sky_events/calendar_views/ui/calendar_text_style.h"
#include "platform/ui/gesture_tracker.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

using namespace std::chrono_literals;

namespace {
constexpr platform::ui::CubicCurve kSnapCurve{0.0, 0.0, 0.58, 1.0};
// A fling carries on for about a third of a second's worth of its speed.
constexpr double kFlingSeconds = 0.35;
}  // namespace

PickerWheel::PickerWheel(PickerWheelConfig config, QWidget* parent)
    : QWidget(parent), config_(std::move(config)), currentIndex_(config_.initialIndex) {
  position_ = std::make_unique<PagerPosition>(config_.initialIndex);
  position_->onMoved = [this] { update(); };
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setFixedHeight(static_cast<int>(std::ceil(extent() * kVisibleRows)));
  gestures_ = new platform::ui::GestureTracker(this);
  gestures_->setDragAxis(platform::ui::DragAxis::vertical);
  // Stops a running fling or snap first, so that it does not move the position against the drag.
  gestures_->onDragStart([this](const platform::ui::DragDetails&) { position_->stop(); });
  gestures_->onDragUpdate([this](const platform::ui::DragDetails& d) {
    // The list may be pulled a little past its ends; the snap brings it back.
    const double limit = 0.5;
    // Pulling down lowers the position, so the rows follow the pointer: with 40-pixel rows, 20
    // pixels down from row 3 gives 2.5.
    const double next = std::clamp(position_->page() - d.delta.y() / extent(), -limit,
                                   std::max(0, config_.count - 1) + limit);
    position_->jumpTo(next);
  });
  gestures_->onDragEnd([this](const platform::ui::DragDetails& d) { fling(-d.velocity.y() / extent()); });
  gestures_->onWheel([this](const platform::ui::WheelDetails& w) {
    if (w.delta.y() == 0.0) return;
    // The sign alone counts, so an event moves one row however large its delta is.
    scrollBy(w.delta.y() > 0 ? 1.0 : -1.0);
  });
  platform::ui::Theme::repaintOnChange(this);
}

PickerWheel::~PickerWheel() = default;

void PickerWheel::setConfig(PickerWheelConfig config) {
  // A new initialIndex has no effect here, since the constructor alone reads it; the height is set
  // again because itemExtent may differ.
  config_ = std::move(config);
  setFixedHeight(static_cast<int>(std::ceil(extent() * kVisibleRows)));
  update();
}

void PickerWheel::scrollBy(double rows) {
  const double last = std::max(0, config_.count - 1);
  // Rounding first makes a step taken in mid-movement land on a whole row: 2.4 plus 1 gives 3.
  position_->jumpTo(std::clamp(std::round(position_->page()) + rows, 0.0, last));
  scrollEnded();
}

void PickerWheel::fling(double velocityRows) {
  if (std::abs(velocityRows) < 0.5) {
    scrollEnded();
    return;
  }
  const double last = std::max(0, config_.count - 1);
  // Ten rows a second from row 4 aims at 4 + 3.5 = 7.5, within the list's ends; the snap
  // afterwards removes the fraction.
  const double target = std::clamp(position_->page() + velocityRows * kFlingSeconds, 0.0, last);
  // The guarded pointer turns null when the wheel is destroyed, so a late completion does nothing.
  QPointer<PickerWheel> self(this);
  position_->animateTo(target, 300ms, platform::ui::curves::decelerate, [self] {
    if (self) self->scrollEnded();
  });
}

void PickerWheel::scrollEnded() {
  if (config_.count <= 0) return;
  const WheelSnap snap = wheelSnapOf(position_->page(), config_.count);
  if (snap.animate) position_->animateTo(snap.index, kSnapDuration, kSnapCurve);
  if (snap.index != currentIndex_) {
    // Stored before the handler runs, so currentIndex() already gives the new row there. The
    // report does not wait for the snap animation to finish.
    currentIndex_ = snap.index;
    if (config_.onSelected) config_.onSelected(snap.index);
  }
}

QSize PickerWheel::sizeHint() const { return {160, static_cast<int>(std::ceil(extent() * kVisibleRows))}; }

void PickerWheel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  const auto& colors = platform::ui::Theme::of(this).colors();
  const double p = position_->page();
  const double mid = height() / 2.0;
  // One row beyond the visible half on each side covers rows partly in view: position 10 paints 7
  // to 13. With no items the last index is -1 and nothing is drawn.
  const int first = std::max(0, static_cast<int>(std::floor(p)) - kVisibleRows / 2 - 1);
  const int last = std::min(config_.count - 1, static_cast<int>(std::ceil(p)) + kVisibleRows / 2 + 1);
  for (int i = first; i <= last; ++i) {
    const double d = std::abs(p - i);
    const bool selected = isSelectedPosition(d);
    const QFont font = selected ? calendarFont(this, 1.3, 700) : calendarFont(this, 1.0, 600);
    const QString text = config_.labelOf ? QString::fromStdString(config_.labelOf(i)) : QString::number(i);
    const QFontMetricsF metrics(font);
    const double y = mid + (i - p) * extent();
    painter.setFont(font);
    painter.setPen(selected ? colors.text : colors.dimText);
    // drawText takes the baseline, so half of ascent minus descent is added to centre the text on
    // y.
    painter.drawText(QPointF((width() - metrics.horizontalAdvance(text)) / 2.0, y + (metrics.ascent() - metrics.descent()) / 2.0),
                     text);
  }
  // The selection band: one row high across the middle, lines only.
  painter.setPen(QPen(colors.border, 1));
  const double top = mid - extent() / 2.0;
  painter.drawLine(QPointF(0, top + 0.5), QPointF(width(), top + 0.5));
  painter.drawLine(QPointF(0, top + extent() - 0.5), QPointF(width(), top + extent() - 0.5));
}

}  // namespace orvane::planning
