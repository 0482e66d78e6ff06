#pragma once

#include <QPointF>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "home/date_time/core/slider_mode.h"
#include "home/date_time/day_events/day_event_cache.h"
#include "home/shell/ui/date_panel_view.h"
#include "platform/core/value_notifier.h"
#include "planning/sky_events/core/day_row.h"
#include "planning/sky_events/sky_event_builder.h"
#include "platform/ui/animation.h"

namespace orvane::home {

class TimeSliderState;

// Which of the panel's vertical drags was forwarded to its host and still
// awaits its end.
enum class HostSheetDrag { none, handle, slider };

// What the current one-finger drag on the time strip does, decided after the
// first 12 px of movement.
enum class StripDragMode { timeScrub, vertical, pages };

// The state of one date-time panel, read and written by each of its sections.
// The panel owns it for as long as it is shown; sections listen to `updates`
// for the changes that are not carried by the process's notifiers (planning
// clock, sky positions, slider state). UI thread only.
struct DateTimePanelState {
  static constexpr std::chrono::milliseconds kChartTime{220};
  static constexpr std::chrono::milliseconds kModeTransitionTime{240};
  static constexpr std::chrono::milliseconds kChartCollapseDelay{2000};
  static constexpr std::chrono::milliseconds kScrubEndDelay{2000};
  static constexpr std::chrono::milliseconds kHandlePressTime{420};

  // `slider` is the process's when null.
  explicit DateTimePanelState(TimeSliderState* slider = nullptr);
  ~DateTimePanelState();
  DateTimePanelState(const DateTimePanelState&) = delete;
  DateTimePanelState& operator=(const DateTimePanelState&) = delete;

  // Shows the day altitude chart in the position section: runs forward when
  // a time scrub starts in the hour mode, back 2 s after it.
  platform::ui::Animation chartAnimation;
  // The strip's zoom-in after a slider-mode change, from
  // `modeTransitionStartScale` (0.82 after a change to a finer mode, 1.18 to
  // a coarser one).
  platform::ui::Animation modeTransition;
  double modeTransitionStartScale = 1.0;
  // One-shot timers: reverse `chartAnimation`; clear timeScrubbingActive;
  // clear `handlePressed` after a tap on the handle.
  QTimer chartCollapseTimer;
  QTimer scrubEndTimer;
  QTimer handlePressTimer;
  // The running fling of the time strip.
  std::unique_ptr<platform::ui::Animation> flingAnimation{};

  HostSheetDrag activeDrag = HostSheetDrag::none;
  // Pointers down on the panel, by id.
  std::map<int, QPointF> pointers{};
  // A second pointer went down in the current touch sequence.
  bool multiTouch = false;
  // The current pinch has changed the slider mode already.
  bool pinchModeChanged = false;
  // The pinch's two pointers were at least 48 px apart horizontally, and
  // further apart horizontally than vertically.
  bool horizontalPinch = false;

  // The calendar pages area, to tell whether a strip drag started over it.
  QPointer<QWidget> calendarPagesArea{};
  // The calendar page shown.
  int calendarPage = 0;
  bool dragStartedOnPages = false;

  // Per-day event data of the planning place.
  DayEventCache dayCache;
  // Grows when `dayCache` was cleared or filled an entry, so that painters
  // repaint only when the day data changed.
  int paintRevision = 0;
  // The scale step saved while a tools page with its own step profile is active.
  std::optional<double> levelBeforePage{};
  // The handle is being pressed or dragged; the grab bar shows it.
  bool handlePressed = false;
  // Fractional offset of the calendar strip during a drag, in units of the
  // slider mode (-0.5..0.5).
  double coarseOffset = 0;
  std::optional<StripDragMode> stripDragMode{};
  // Movement gathered before the drag mode is decided.
  QPointF pendingDragDelta{};

  // The sky event the planning time stands on (set by the strip's steps in
  // the calendar modes, the event jumps and taps on event times), the
  // planning time (ms since the epoch) at which it was last found valid, and
  // the generation of its lookups: one that finishes under an older value is
  // dropped.
  std::optional<planning::SkyEventKey> anchoredEvent{};
  std::optional<std::int64_t> anchoredEventTime{};
  int anchorGeneration = 0;

  // The event source of the time row's event names (with the calendar's own
  // events), made for the place it holds; dropped when the ephemeris settings
  // change.
  std::optional<planning::SkyEventBuilder> eventsNowBuilder{};
  // The event source of the -1/+1 steps, remade when the planning place moves.
  std::optional<planning::SkyEventBuilder> stepBuilder{};
  // The time row's events of the shown day, their cache key and generation.
  std::vector<planning::DayRow> eventsNowList{};
  std::string eventsNowKey{};
  int eventsNowGeneration = 0;

  // The level (0 fully open .. 4 collapsed) and slider position (0 shown .. 1
  // hidden) the host last gave, animated.
  double level = 4;
  double sliderHide = 0;
  // The host's callbacks: drags, tap and the step arrows.
  DatePanelCallbacks callbacks{};
  // The panel view, while it is shown.
  QPointer<QWidget> view{};

  // Grows with every change the sections should redraw for.
  platform::ValueNotifier<std::int64_t> updates{0};
  void markChanged() { updates.setValue(updates.value() + 1); }

  TimeSliderState& slider() const;
  // False once the panel was disposed; queued work checks it first.
  bool shown() const { return *alive_; }
  // Shared with queued work, which acts only while it holds true.
  std::shared_ptr<const bool> aliveFlag() const { return alive_; }

  // Takes the planning place into the day cache; a cleared cache raises
  // `paintRevision`.
  void updatePlace(double latitude, double longitude);

  // Cancels the handle press timer; a change of the flag is a state update.
  void setHandlePressed(bool pressed);
  // Shows the handle pressed for 420 ms (a tap).
  void pressHandleBriefly();
  // Ends the drag forwarded to the host, if one is under way, with
  // `velocity`: a slider drag on the slider end callback (the handle's when
  // the host gave none), a handle drag on the handle's.
  void endForwardedDrag(std::optional<double> velocity);

  // The handle gestures (the handle area, the header, the separator band and
  // the time row's drags).
  void handleTap();
  void handleDragStart();
  void handleDragUpdate(std::optional<double> delta);
  void handleDragEnd(std::optional<double> velocity);
  void handleDragCancel();
  // The slider row's vertical drags: forwarded to the slider callbacks, or
  // the handle's where the host gave none.
  void sliderDragStart();
  void sliderDragUpdate(std::optional<double> delta);
  void sliderDragEnd(std::optional<double> velocity);

  // Pointers down and up on the panel: they keep the pinch flags, and the
  // last one up ends a forwarded drag whose end never arrived (in a queued
  // task, with zero velocity).
  void pointerDown(int id, QPointF position);
  void pointerUp(int id);

  // A tools page with its own step profile became active or inactive: saves
  // the step before the first such page and opens the panel at the
  // profile's opening step; restores the saved step when it ends.
  void onToolPageActiveChanged(bool active);
  // The tools page area's "open" action: to the current profile's opening step.
  void openToolsPage();
  // The tools page area's "close" action: collapses the panel.
  void closeToolsPage();

  // The panel goes away: ends a forwarded drag (queued, zero velocity), stops
  // the timers and the animations, clears the scrubbing flag when a scrub
  // was under way, and retires the day cache. Runs once; the destructor
  // calls it too.
  void dispose();

 private:
  TimeSliderState* slider_ = nullptr;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace orvane::home
