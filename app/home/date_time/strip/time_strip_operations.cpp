/*
 * Turns drags, flings, pinches, taps and step buttons on the strip into changes of the planning
 * time, the slider mode or the calendar pages. A drag gathers movement until its axis is clear,
 * then stays in one drag mode until it ends, possibly in a fling. In calendar modes, steps can
 * follow an anchored sky event, whose search runs asynchronously. Each search takes a new
 * generation number and watches the alive flag, so results that are outdated or belong to a closed
 * panel are dropped. Planning times are handed to the planning context, not applied here.
 */
#include "home/date_time/strip/time_strip_operations.h"

#include <QAbstractScrollArea>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "astronomy/time_zones/services/selected_time_zone.h"
#include "common/context/planning_context.h"
#include "common/context/time_scrubbing_active.h"
#include "home/date_time/date_time_panel_state.h"
#include "home/date_time/strip/core/strip_gestures.h"
#include "home/date_time/strip/panel_strip_data.h"
#include "home/date_time/strip/sky_event_lookups.h"
#include "platform/core/async.h"
#include "home/date_time/strip/strip_modes.h"
#include "home/date_time/time_slider_state.h"
#include "map/surface/time_slider_drag.h"
#include "platform/services/share_sheet.h"

namespace orvane::home {

namespace {

using namespace std::chrono_literals;

void selectionHaptic() { platform::services::playHaptic(platform::services::HapticKind::light); }

SliderMode modeOf(DateTimePanelState& state) { return state.slider().sliderMode(); }

void stopFling(DateTimePanelState& state) {
  if (state.flingAnimation) state.flingAnimation->stop();
}

void setCoarseOffset(DateTimePanelState& state, double offset) {
  // An unchanged offset announces nothing, which spares a repaint.
  if (state.coarseOffset == offset) return;
  state.coarseOffset = offset;
  state.markChanged();
}

void scheduleFromReference(std::int64_t deltaMs) {
  // Starts from the pending time if there is one, so the small movements of a drag accumulate
  // instead of overwriting each other.
  const base::DateTime next = referenceTimeForStep().add(base::Duration::milliseconds(deltaMs));
  common::PlanningContext::instance().schedulePlanningTime(next);
}

// A calendar-mode movement of dx px: the offset follows the finger, whole
// cells step the date.
void moveCalendarStrip(DateTimePanelState& state, double dx) {
  const double cellWidth = panelStripData(state).cellWidth;
  const CoarseOffsetStep step = accumulateCoarseOffset(state.coarseOffset, dx, cellWidth);
  // The remaining offset is kept even when no whole cell was crossed, so slow drags still add up
  // to a step.
  state.coarseOffset = step.offset;
  if (step.units != 0) stepBySliderUnits(state, step.units);
  state.markChanged();
}

// The pager inside the calendar pages area.
QAbstractScrollArea* pagesScroller(DateTimePanelState& state) {
  QWidget* area = state.calendarPagesArea.data();
  if (area == nullptr) return nullptr;
  // The area can be the scroller itself or merely contain it.
  if (auto* scroller = qobject_cast<QAbstractScrollArea*>(area)) return scroller;
  return area->findChild<QAbstractScrollArea*>();
}

void scrollPages(DateTimePanelState& state, double dx) {
  QAbstractScrollArea* area = pagesScroller(state);
  if (!area) return;
  QScrollBar* bar = area->horizontalScrollBar();
  // Subtracting makes the pages follow the finger: a drag of 30 px to the right moves the bar from
  // 400 to 370.
  bar->setValue(std::clamp(static_cast<int>(std::lround(bar->value() - dx)), bar->minimum(), bar->maximum()));
}

// Settles the pages on the page the fling points to, or the nearest one.
void settlePages(DateTimePanelState& state, double vx) {
  QAbstractScrollArea* area = pagesScroller(state);
  if (!area) return;
  // At least 1, because a viewport without width would divide by zero below.
  const double pageWidth = std::max(1, area->viewport()->width());
  QScrollBar* bar = area->horizontalScrollBar();
  const double position = bar->value() / pageWidth;
  int page = static_cast<int>(std::lround(position));
  // A fling goes to the neighbour in its direction. At position 1.3, a fling to the left gives
  // floor + 1 = 2 and one to the right gives ceil - 1 = 1; at exactly 1 they give 2 and 0.
  if (vx < -200) page = static_cast<int>(std::floor(position)) + 1;
  if (vx > 200) page = static_cast<int>(std::ceil(position)) - 1;
  // The pager has three pages, 0 to 2, so a fling at either end stays on the last one.
  page = std::clamp(page, 0, 2);
  state.calendarPage = page;
  const int to = std::clamp(static_cast<int>(std::lround(page * pageWidth)), bar->minimum(), bar->maximum());
  // No start value is set, so the animation begins at the bar's current position. The bar is its
  // parent and it deletes itself when stopped, so it needs no other owner.
  auto* animation = new QPropertyAnimation(bar, "value", bar);
  QEasingCurve curve(QEasingCurve::BezierSpline);
  curve.addCubicBezierSegment(QPointF(0.215, 0.61), QPointF(0.355, 1), QPointF(1, 1));
  animation->setEasingCurve(curve);
  animation->setDuration(220);
  animation->setEndValue(to);
  // The dots follow once the pager stands on its page.
  QObject::connect(animation, &QPropertyAnimation::finished, [owner = &state, alive = state.aliveFlag()] {
    // The lambda shares ownership of the flag, so the flag can be read even when the state is
    // gone.
    if (*alive) owner->markChanged();
  });
  animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void clearScrubbing(DateTimePanelState& state) {
  // Stopped first, so that a delayed end from an earlier drag does not fire after the flags are
  // cleared.
  state.scrubEndTimer.stop();
  common::timeScrubbingActive().setValue(false);
  map::timeSliderDragging().setValue(false);
}

}  // namespace

// The builder is reused while the coordinates are exactly equal and replaced otherwise. A
// replacement invalidates what the old builder held, so coroutines copy it before they wait.
planning::SkyEventBuilder& stepEventBuilder(DateTimePanelState& state) {
  const common::SkyBodyPositions& positions = common::PlanningContext::instance().skyBodyPositions();
  const double latitude = positions.latitude();
  const double longitude = positions.longitude();
  if (!state.stepBuilder || state.stepBuilder->latitude() != latitude || state.stepBuilder->longitude() != longitude) {
    state.stepBuilder.emplace(latitude, longitude, false);
  }
  return *state.stepBuilder;
}

namespace {

bool stillShown(const std::weak_ptr<const bool>& alive) {
  const std::shared_ptr<const bool> flag = alive.lock();
  return flag && *flag;
}

// Moves the planning time on to the anchored event's kind on p's day.
QCoro::Task<> followAnchoredEvent(DateTimePanelState& state, base::DateTime p) {
  // The caller must have checked that an anchor is set. It is copied because the state's anchor
  // can change during the wait.
  const planning::SkyEventKey anchored = *state.anchoredEvent;
  // Noted before the wait, so refreshAnchoredEvent() still accepts the anchor once the plain step
  // to `p` has been applied.
  state.anchoredEventTime = p.millisecondsSinceEpoch();
  // A later step or refresh raises the number again, which makes this search's result outdated.
  const int generation = ++state.anchorGeneration;
  const std::weak_ptr<const bool> alive = state.aliveFlag();
  planning::SkyEventBuilder builder = stepEventBuilder(state);
  const std::optional<planning::SkyEventKey> key =
      co_await sameEventOnDay(builder, anchored, base::WallClock::of(stripWallClock(p)));
  // If the day has no such event, the plain step stands and the anchor is kept, so the next step
  // looks for the same kind again.
  if (!stillShown(alive) || state.anchorGeneration != generation || !key) co_return;
  const base::DateTime t = platform::toSelectedTimeZoneWallClock(key->time);
  // The anchor and its time move together, and before scheduling, so that the new planning time
  // already matches them when it takes effect.
  state.anchoredEvent = key;
  state.anchoredEventTime = t.millisecondsSinceEpoch();
  common::PlanningContext::instance().schedulePlanningTime(t);
}

}  // namespace

void stepBySliderUnits(DateTimePanelState& state, std::int64_t n) {
  const base::DateTime p = shiftBySliderUnits(referenceTimeForStep(), modeOf(state), n);
  // The plain step takes effect without waiting for the event search, which may afterwards correct
  // it to the event's time on the new day.
  common::PlanningContext::instance().schedulePlanningTime(p);
  if (isCalendarMode(modeOf(state)) && state.anchoredEvent) {
    platform::runDetached(followAnchoredEvent(state, p));
  }
}

QCoro::Task<> refreshAnchoredEvent(DateTimePanelState& state) {
  const base::DateTime now = common::PlanningContext::instance().currentPlanningTime();
  const std::int64_t nowMs = now.millisecondsSinceEpoch();
  // The anchor holds as long as the planning time is the one it was noted for; any other change of
  // time calls for a new search.
  if (state.anchoredEvent && state.anchoredEventTime == nowMs) co_return;
  const int generation = ++state.anchorGeneration;
  const std::weak_ptr<const bool> alive = state.aliveFlag();
  planning::SkyEventBuilder builder = stepEventBuilder(state);
  const std::optional<planning::SkyEventKey> key =
      co_await eventAtTime(builder, base::WallClock::of(stripWallClock(now)));
  if (!stillShown(alive) || state.anchorGeneration != generation) co_return;
  state.anchoredEvent = key;
  // The planning time is noted, not the event's own, which can differ by up to a second; the check
  // above compares planning times.
  state.anchoredEventTime = key ? std::optional<std::int64_t>(nowMs) : std::nullopt;
}

QCoro::Task<> pressStepButton(DateTimePanelState& state, int direction) {
  const std::weak_ptr<const bool> alive = state.aliveFlag();
  if (isCalendarMode(modeOf(state))) {
    // The step waits for the search, because an anchor belonging to an earlier time would pull it
    // to the wrong event.
    co_await refreshAnchoredEvent(state);
    if (!stillShown(alive)) co_return;
  }
  stepBySliderUnits(state, direction);
  selectionHaptic();
}

void setSliderMode(DateTimePanelState& state, SliderMode mode) {
  const SliderMode current = modeOf(state);
  if (mode == current) return;
  // A running fling reads the mode at each tick but keeps the scale of the mode it started in, so
  // it must end before the mode changes.
  stopFling(state);
  state.chartCollapseTimer.stop();
  // The chart opens in hour mode only and is closed at once when leaving for another mode.
  if (mode != SliderMode::hour) state.chartAnimation.setValue(0);
  // Needs the old mode as well as the new one, so it is computed from the value read at the top.
  state.modeTransitionStartScale =
      modeTransitionStartScale(static_cast<int>(current), static_cast<int>(mode));
  state.slider().setSliderModeValue(mode);
  // The leftover offset was measured in cells of the old mode and means nothing in the new one.
  state.coarseOffset = 0;
  state.markChanged();
  state.modeTransition.setValue(0);
  state.modeTransition.forward();
  selectionHaptic();
}

void shiftSliderMode(DateTimePanelState& state, int delta) {
  // If the shifted index is the current one, setSliderMode() returns early and there is no
  // transition or haptic.
  setSliderMode(state, static_cast<SliderMode>(shiftedModeIndex(static_cast<int>(modeOf(state)), delta)));
}

void stripDragStart(DateTimePanelState& state, QPointF globalPoint) {
  stopFling(state);
  state.chartCollapseTimer.stop();
  const bool calendar = isCalendarMode(modeOf(state));
  // An empty mode means that the axis is not decided yet; stripDragUpdate() fills it in.
  state.stripDragMode.reset();
  state.pendingDragDelta = QPointF();
  state.dragStartedOnPages = false;
  // Started at touch-down, before the drag moves the planning time away from the event it may
  // stand on.
  if (calendar) platform::runDetached(refreshAnchoredEvent(state));
  if (calendar && state.calendarPagesArea) {
    QWidget* pages = state.calendarPagesArea;
    // What counts is where the finger went down, not where it is once the axis becomes clear.
    state.dragStartedOnPages = pages->rect().contains(pages->mapFromGlobal(globalPoint).toPoint());
  }
}

namespace {

void applyMovement(DateTimePanelState& state, QPointF delta, double width) {
  // The drag mode must be set before this is called; stripDragUpdate() ensures it.
  switch (*state.stripDragMode) {
    case StripDragMode::vertical:
      state.sliderDragUpdate(delta.y());
      return;
    case StripDragMode::pages:
      if (delta.x() != 0) scrollPages(state, delta.x());
      return;
    case StripDragMode::timeScrub:
      if (delta.x() == 0) return;
      if (isCalendarMode(modeOf(state))) {
        moveCalendarStrip(state, delta.x());
      } else {
        // The distance becomes time in proportion to the window, so the same drag moves further in
        // hour mode than in minute mode.
        scheduleFromReference(scrubDeltaMs(delta.x(), width, stripWindowForMode(modeOf(state)).inMilliseconds()));
      }
      return;
  }
}

}  // namespace

void stripDragUpdate(DateTimePanelState& state, QPointF delta, double width) {
  // Once a second finger has joined, the gesture belongs to the pinch.
  if (state.multiTouch) return;
  if (!state.stripDragMode) {
    state.pendingDragDelta += delta;
    const QPointF gathered = state.pendingDragDelta;
    const StripDragAxis axis = decideDragAxis(gathered.x(), gathered.y());
    if (axis == StripDragAxis::undecided) return;
    if (axis == StripDragAxis::horizontal) {
      state.stripDragMode = state.dragStartedOnPages ? StripDragMode::pages : StripDragMode::timeScrub;
      if (*state.stripDragMode == StripDragMode::timeScrub) {
        if (modeOf(state) == SliderMode::hour) state.chartAnimation.forward();
        // The delay left over from a previous drag must not end the scrubbing that begins now.
        state.scrubEndTimer.stop();
        common::timeScrubbingActive().setValue(true);
        map::timeSliderDragging().setValue(true);
      }
    } else {
      state.stripDragMode = StripDragMode::vertical;
      state.sliderDragStart();
    }
    // The whole gathered distance is applied, not just the last delta, so the movement spent on
    // finding the axis is not lost.
    applyMovement(state, gathered, width);
    return;
  }
  applyMovement(state, delta, width);
}

void stripDragEnd(DateTimePanelState& state, QPointF velocity, double width) {
  // Copied before the reset, since the branches below still need to know which drag has ended.
  const std::optional<StripDragMode> mode = state.stripDragMode;
  state.stripDragMode.reset();
  // A drag that turned into a pinch ends without settling or flinging: the forwarded drag, chart,
  // flags and offset are all put back.
  if (state.multiTouch) {
    state.endForwardedDrag(0.0);
    state.chartAnimation.setValue(0);
    clearScrubbing(state);
    setCoarseOffset(state, 0);
    return;
  }
  if (mode == StripDragMode::pages) {
    settlePages(state, velocity.x());
    return;
  }
  if (mode == StripDragMode::vertical) state.sliderDragEnd(velocity.y());
  if (state.chartAnimation.value() > 0) state.chartCollapseTimer.start(DateTimePanelState::kChartCollapseDelay);
  if (mode != StripDragMode::timeScrub) return;
  // The map's drag flag ends with the finger; the scrubbing flag lingers.
  map::timeSliderDragging().setValue(false);
  state.scrubEndTimer.start(DateTimePanelState::kScrubEndDelay);
  // A fling carries the offset on and clears it on completion. Without one, the offset goes back
  // to 0 here, so the cells do not rest between two positions.
  if (std::abs(velocity.x()) > kStripFlingMinimumVelocity) {
    startStripFling(state, velocity.x(), width);
  } else if (isCalendarMode(modeOf(state))) {
    setCoarseOffset(state, 0);
  }
}

void stripPinchUpdate(DateTimePanelState& state, int pointers, double scale) {
  if (pointers <= 1) return;
  state.multiTouch = true;
  // A page drag interrupted by a second finger would leave the pager between two pages. The mode
  // is reset right after, so later pinch updates do not settle it again.
  if (state.stripDragMode == StripDragMode::pages) settlePages(state, 0);
  state.stripDragMode.reset();
  state.pendingDragDelta = QPointF();
  stopFling(state);
  state.chartAnimation.setValue(0);
  clearScrubbing(state);
  state.endForwardedDrag(0.0);
  // A pinch changes the mode at most once, however far it goes on, because the flag set below
  // blocks further changes.
  if (pointers != 2 || !state.horizontalPinch || state.pinchModeChanged) return;
  if (const std::optional<int> delta = pinchModeDelta(scale)) {
    shiftSliderMode(state, *delta);
    state.pinchModeChanged = true;
  }
}

void stripTap(DateTimePanelState& state, double x, double width) {
  if (state.multiTouch) return;
  if (const std::optional<int> delta = tapModeDelta(x, width)) shiftSliderMode(state, *delta);
}

void startStripFling(DateTimePanelState& state, double velocity, double width) {
  // Destroying the previous animation also ends its listeners, which hold raw pointers to the
  // state and to that animation.
  state.flingAnimation.reset();
  state.flingAnimation =
      std::make_unique<platform::ui::Animation>(platform::ui::Motion{.duration = std::chrono::milliseconds(kStripFlingMs)});
  platform::ui::Animation& fling = *state.flingAnimation;
  const double w = std::max(width, 1.0);
  // In hour mode on a strip of 600 px this is 43,200,000 / 600 = 72,000 ms, or 72 s for each
  // pixel.
  const double msPerPixel = static_cast<double>(stripWindowForMode(modeOf(state)).inMicroseconds()) / 1000.0 / w;
  // The progress at the previous tick, so that each tick applies only the distance covered since
  // then.
  auto last = std::make_shared<double>(0);
  const std::weak_ptr<const bool> alive = state.aliveFlag();
  DateTimePanelState* owner = &state;
  // The listeners live as long as the animation, which the state owns.
  fling.addListener([owner, &fling, last, velocity, msPerPixel] {
    const double t = fling.value();
    const double movement = flingMovement(velocity, t, *last);
    *last = t;
    if (isCalendarMode(modeOf(*owner))) {
      moveCalendarStrip(*owner, movement);
    } else {
      // Moving right leads to earlier times: 10 px at 72,000 ms per pixel go back 12 minutes.
      scheduleFromReference(static_cast<std::int64_t>(std::llround(-movement * msPerPixel)));
    }
  }).release();
  fling.addStatusListener([owner, alive](platform::ui::AnimationStatus status) {
    const std::shared_ptr<const bool> shown = alive.lock();
    if (status != platform::ui::AnimationStatus::completed || !shown || !*shown) return;
    // Only a completed fling clears the offset. One stopped by a new touch leaves it in place, and
    // the next drag continues from there without a jump.
    if (isCalendarMode(modeOf(*owner))) setCoarseOffset(*owner, 0);
  }).release();
  fling.forward();
}

}  // namespace orvane::home
