/*
 * Carries one panel's touch input to its host's callbacks and keeps the timers, animations and
 * scale step in line with it. Handle and slider gestures note the forwarded drag in activeDrag,
 * and whichever path ends the drag clears that field, so its end is reported once. Visible changes
 * go out through markChanged, while the scale step is written to the slider state. Disposal turns
 * the alive flag false first, which makes late cache results and queued work drop out.
 */
#include "home/date_time/date_time_panel_state.h"

#include <cstdlib>

#include "common/context/time_scrubbing_active.h"
#include "home/date_time/page_profile_active.h"
#include "home/date_time/time_slider_state.h"
#include "map/surface/time_slider_drag.h"
#include "platform/core/microtask_queue.h"

namespace orvane::home {
namespace {

// Two pointers at least this far apart horizontally make a horizontal pinch.
constexpr double kHorizontalPinchDistance = 48;

// The end callback of a forwarded drag: the slider's, falling back to the
// handle's, or the handle's.
std::function<void(std::optional<double>)> endCallbackOf(const DatePanelCallbacks& callbacks, HostSheetDrag drag) {
  if (drag == HostSheetDrag::slider && callbacks.positionDragEnd) return callbacks.positionDragEnd;
  return callbacks.levelDragEnd;
}

}  // namespace

DateTimePanelState::DateTimePanelState(TimeSliderState* slider)
    : chartAnimation(platform::ui::Motion{.duration = kChartTime}),
      modeTransition(platform::ui::Motion{.duration = kModeTransitionTime}),
      slider_(slider) {
  modeTransition.setValue(1);
  for (auto [timer, delay] : {std::pair{&chartCollapseTimer, kChartCollapseDelay}, std::pair{&scrubEndTimer, kScrubEndDelay},
                              std::pair{&handlePressTimer, kHandlePressTime}}) {
    timer->setSingleShot(true);
    timer->setInterval(delay);
  }
  QObject::connect(&handlePressTimer, &QTimer::timeout, [this] {
    if (shown()) setHandlePressed(false);
  });
  // The scrub's two delayed endings: the chart folds away 2 s after it, and
  // the scrubbing flag clears.
  QObject::connect(&chartCollapseTimer, &QTimer::timeout, [this] {
    if (shown()) chartAnimation.reverse();
  });
  QObject::connect(&scrubEndTimer, &QTimer::timeout, [] { common::timeScrubbingActive().setValue(false); });
  // Holds the flag weakly because a cache result may come after the state has gone; the flag is
  // checked before any member is touched. The revision rises before markChanged so that listeners
  // already see the new value.
  dayCache.setOnChanged([this, alive = std::weak_ptr<bool>(alive_)] {
    const std::shared_ptr<bool> held = alive.lock();
    if (!held || !*held) return;
    ++paintRevision;
    markChanged();
  });
}

DateTimePanelState::~DateTimePanelState() { dispose(); }

TimeSliderState& DateTimePanelState::slider() const {
  return slider_ != nullptr ? *slider_ : TimeSliderState::instance();
}

void DateTimePanelState::updatePlace(double latitude, double longitude) {
  if (dayCache.updatePlace(latitude, longitude)) ++paintRevision;
}

void DateTimePanelState::setHandlePressed(bool pressed) {
  // Stopped even when the flag stays the same: a drag that begins within 420 ms of a tap would
  // otherwise lose its pressed look when the tap's timer fires.
  handlePressTimer.stop();
  if (handlePressed == pressed) return;
  handlePressed = pressed;
  markChanged();
}

void DateTimePanelState::pressHandleBriefly() {
  setHandlePressed(true);
  handlePressTimer.start();
}

void DateTimePanelState::endForwardedDrag(std::optional<double> velocity) {
  if (activeDrag == HostSheetDrag::none) return;
  const HostSheetDrag drag = activeDrag;
  // Cleared before the callback runs, so a second call, even from inside the callback, finds no
  // drag and reports nothing.
  activeDrag = HostSheetDrag::none;
  if (const auto end = endCallbackOf(callbacks, drag)) end(velocity);
}

void DateTimePanelState::handleTap() {
  pressHandleBriefly();
  if (callbacks.handleTap) callbacks.handleTap();
}

void DateTimePanelState::handleDragStart() {
  setHandlePressed(true);
  activeDrag = HostSheetDrag::handle;
  if (callbacks.levelDragStart) callbacks.levelDragStart();
}

void DateTimePanelState::handleDragUpdate(std::optional<double> delta) {
  if (callbacks.levelDragUpdate) callbacks.levelDragUpdate(delta);
}

void DateTimePanelState::handleDragEnd(std::optional<double> velocity) {
  endForwardedDrag(velocity);
  setHandlePressed(false);
}

// Leaves activeDrag set, so the host still gets its end from the last pointerUp or from dispose.
void DateTimePanelState::handleDragCancel() { setHandlePressed(false); }

void DateTimePanelState::sliderDragStart() {
  activeDrag = HostSheetDrag::slider;
  if (callbacks.positionDragStart) {
    callbacks.positionDragStart();
  } else if (callbacks.levelDragStart) {
    callbacks.levelDragStart();
  }
}

void DateTimePanelState::sliderDragUpdate(std::optional<double> delta) {
  if (callbacks.positionDragUpdate) {
    callbacks.positionDragUpdate(delta);
  } else if (callbacks.levelDragUpdate) {
    callbacks.levelDragUpdate(delta);
  }
}

void DateTimePanelState::sliderDragEnd(std::optional<double> velocity) { endForwardedDrag(velocity); }

void DateTimePanelState::pointerDown(int id, QPointF position) {
  if (pointers.empty()) {
    multiTouch = false;
    pinchModeChanged = false;
    horizontalPinch = false;
  }
  pointers[id] = position;
  // The pinch direction is measured when a touch brings the count to two; a third finger leaves
  // the flags as they are.
  if (pointers.size() != 2) return;
  const QPointF a = pointers.begin()->second;
  const QPointF b = std::next(pointers.begin())->second;
  const double dx = std::abs(a.x() - b.x());
  const double dy = std::abs(a.y() - b.y());
  // Fingers 60 px apart across and 40 px down make a horizontal pinch; 60 across and 80 down do
  // not, nor do 40 across and 10 down.
  horizontalPinch = dx >= kHorizontalPinchDistance && dx >= dy;
  multiTouch = true;
}

void DateTimePanelState::pointerUp(int id) {
  pointers.erase(id);
  // The end is queued rather than sent here, so a drag end handled first, with its real velocity,
  // clears activeDrag and the task then does nothing.
  if (!pointers.empty() || activeDrag == HostSheetDrag::none) return;
  // The host was told a drag started; it must hear of its end even when the
  // recogniser never delivered one.
  platform::scheduleMicrotask([this, alive = aliveFlag()] {
    if (!*alive || activeDrag == HostSheetDrag::none) return;
    endForwardedDrag(0.0);
    setHandlePressed(false);
  });
}

void DateTimePanelState::onToolPageActiveChanged(bool active) {
  pageProfileActive().setValue(active);
  TimeSliderState& state = slider();
  const common::ScaleStepProfile& profile = state.stepProfile();
  double step = 0;
  if (active) {
    // Moving from one such page to another keeps the first saved step, so closing the last one
    // returns to where the panel stood before them.
    if (!levelBeforePage) levelBeforePage = state.scaleStep();
    step = openingStep(profile, TimeSliderState::storedStepFor(profile.preferenceKey), state.scaleStep());
  } else {
    step = levelBeforePage.value_or(state.scaleStep());
    levelBeforePage.reset();
    // The saved step may not be a stop of the profile now in force, so it moves to the nearest
    // one.
    if (!isOnValueStop(profile, step)) step = nearestStop(profile, step);
  }
  state.setTimeScaleStep(step);
}

void DateTimePanelState::openToolsPage() {
  TimeSliderState& state = slider();
  const common::ScaleStepProfile& profile = state.stepProfile();
  state.setTimeScaleStep(openingStep(profile, TimeSliderState::storedStepFor(profile.preferenceKey), state.scaleStep()));
}

void DateTimePanelState::closeToolsPage() { slider().setTimeScaleStep(4); }

void DateTimePanelState::dispose() {
  // A second call, such as the destructor's after an explicit dispose, ends here.
  if (!*alive_) return;
  *alive_ = false;
  if (activeDrag != HostSheetDrag::none) {
    // The callback is copied into the task, which uses nothing of this object and can therefore
    // run after the panel is destroyed.
    const auto end = endCallbackOf(callbacks, activeDrag);
    activeDrag = HostSheetDrag::none;
    if (end) platform::scheduleMicrotask([end] { end(0.0); });
  }
  // A saved step means this panel's tools page is active: the hosts' tall
  // mode, which it set, ends with it.
  if (levelBeforePage) pageProfileActive().setValue(false);
  levelBeforePage.reset();
  chartCollapseTimer.stop();
  // A scrub counts as under way during the strip drag and while its end timer runs. These flags
  // are shared beyond this panel, and with the timer stopped nothing here would clear them later.
  if (scrubEndTimer.isActive() || stripDragMode == StripDragMode::timeScrub) {
    scrubEndTimer.stop();
    common::timeScrubbingActive().setValue(false);
    map::timeSliderDragging().setValue(false);
  }
  handlePressTimer.stop();
  chartAnimation.stop();
  modeTransition.stop();
  flingAnimation.reset();
  // Detached first, so that disposing of the cache cannot call back into a panel that is closing.
  dayCache.setOnChanged({});
  dayCache.dispose();
}

}  // namespace orvane::home
