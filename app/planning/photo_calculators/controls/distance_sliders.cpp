/*
 * Two slider cards that turn gestures into distances and report them through callbacks, leaving
 * the values themselves to the owner. A gesture's x goes through distanceAt to a callback; the
 * owner answers with setInputs, which rebuilds the track picture from the new values. Both cards
 * share one drag scheme: the bounds are captured at the start, used for every conversion and
 * repaint during the drag, and dropped at its end.
 */
#include "planning/photo_calculators/controls/distance_sliders.h"

#include <QPainter>

#include "platform/ui/gesture_tracker.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

using platform::ui::DragDetails;
using platform::ui::Theme;

FocusDistanceSlider::FocusDistanceSlider(Inputs inputs, QWidget* parent)
    : ChartCard({}, kHeight, parent), inputs_(std::move(inputs)) {
  setObjectName(QStringLiteral("focus_distance_slider"));
  setCursor(Qt::SizeHorCursor);
  gestures_ = new platform::ui::GestureTracker(this);
  gestures_->setDragAxis(platform::ui::DragAxis::horizontal);
  gestures_->onTap([this](QPointF at) {
    if (inputs_.onChanged) inputs_.onChanged(distanceAt(at.x()));
  });
  gestures_->onDragStart([this](const DragDetails& d) {
    // Cleared first because bounds() returns the frozen copy while the flag is set; a drag that
    // never got its end would otherwise pass its old scale on to this one.
    dragging_ = false;
    frozen_ = bounds();
    dragging_ = true;
    if (inputs_.onChanged) inputs_.onChanged(distanceAt(d.position.x()));
  });
  gestures_->onDragUpdate([this](const DragDetails& d) {
    if (inputs_.onChanged) inputs_.onChanged(distanceAt(d.position.x()));
  });
  gestures_->onDragEnd([this](const DragDetails&) {
    // The flag must drop before the rebuild, so that the track is laid out with bounds that follow
    // the inputs again.
    dragging_ = false;
    rebuildTrack();
    update();
  });
  rebuildTrack();
}

DistanceBounds FocusDistanceSlider::bounds() const {
  return dragging_ ? frozen_ : focusSliderBounds(inputs_.near, inputs_.far, inputs_.hyperfocal);
}

double FocusDistanceSlider::distanceAt(double x) const {
  return sliderDistanceAt(bounds(), width(), x).value_or(inputs_.focus);
}

void FocusDistanceSlider::setInputs(Inputs inputs) {
  inputs_ = std::move(inputs);
  rebuildTrack();
}

void FocusDistanceSlider::rebuildTrack() {
  FocusDistanceTrackPainter next{inputs_.near,     inputs_.focus,     inputs_.far,    bounds(),
                                 inputs_.nearText, inputs_.focusText, inputs_.farText};
  // Compared before track_ is overwritten, since afterwards there would be no old picture to
  // compare with.
  const bool repaint = next.shouldRepaint(track_);
  track_ = std::move(next);
  // The painter reads track_ and the theme when it runs, so it draws the values current at that
  // moment rather than a copy taken here.
  setPainter([this](QPainter& p, QSizeF size) { track_.paint(p, size, Theme::of(this).colors()); }, repaint);
}

NearFarSlider::NearFarSlider(Inputs inputs, QWidget* parent)
    : ChartCard({}, kHeight, parent), inputs_(std::move(inputs)) {
  setObjectName(QStringLiteral("near_far_slider"));
  setCursor(Qt::SizeHorCursor);
  gestures_ = new platform::ui::GestureTracker(this);
  gestures_->setDragAxis(platform::ui::DragAxis::horizontal);
  gestures_->onDragStart([this](const DragDetails& d) {
    dragging_ = false;
    frozen_ = bounds();
    dragging_ = true;
    // Chosen once per drag, on the bounds just frozen. The handle stays the same until the next
    // drag starts, even if the pointer passes the other one.
    nearGrabbed_ = grabsNearHandle(frozen_, width(), d.position.x(), inputs_.near, inputs_.far);
    moveHandleTo(d.position.x());
  });
  gestures_->onDragUpdate([this](const DragDetails& d) { moveHandleTo(d.position.x()); });
  gestures_->onDragEnd([this](const DragDetails&) {
    dragging_ = false;
    rebuildTrack();
    update();
  });
  rebuildTrack();
}

DistanceBounds NearFarSlider::bounds() const {
  return dragging_ ? frozen_ : nearFarSliderBounds(inputs_.near, inputs_.far);
}

double NearFarSlider::distanceAt(double x) const {
  return sliderDistanceAt(bounds(), width(), x).value_or(inputs_.near);
}

void NearFarSlider::moveHandleTo(double x) {
  // The limits come from the current inputs, so they follow what the owner last set. With far at
  // 10, pulling the near handle to 12 reports 9.
  const NearFarChange change = moveNearFarHandle(nearGrabbed_, distanceAt(x), inputs_.near, inputs_.far);
  const auto& report = change.near ? inputs_.onNearChanged : inputs_.onFarChanged;
  if (report) report(change.metres);
}

void NearFarSlider::setInputs(Inputs inputs) {
  inputs_ = std::move(inputs);
  rebuildTrack();
}

void NearFarSlider::rebuildTrack() {
  // The stops are drawn but do not shape the scale: bounds() looks at near and far alone.
  NearFarTrackPainter next{inputs_.near, inputs_.far, inputs_.stops, bounds(), inputs_.nearText, inputs_.farText};
  const bool repaint = next.shouldRepaint(track_);
  track_ = std::move(next);
  setPainter([this](QPainter& p, QSizeF size) { track_.paint(p, size, Theme::of(this).colors()); }, repaint);
}

}  // namespace orvane::planning
