/*
 * Wires the date-time panel into the rest of the app by filling section builders and ports with
 * callbacks; no view is built until a host calls one. The sections are set before the port that
 * builds the panel, so a panel built through that port finds its rows and pages in place. The
 * remaining ports pass on the second ticker, the time-scale step and the live clock's tick.
 */
#include "home/date_time/date_time_registration.h"

#include <QWidget>

#include "home/date_time/date_time_panel_sections.h"
#include "home/date_time/date_time_panel_state.h"
#include "home/date_time/pages/ui/calendar_pages.h"
#include "home/date_time/readouts/ui/position_section_view.h"
#include "home/date_time/strip/ui/time_strip_view.h"
#include "home/date_time/time_row/ports.h"
#include "home/date_time/time_row/ui/time_row_view.h"
#include "home/date_time/time_slider_state.h"
#include "home/date_time/ui/date_time_panel.h"
#include "home/shell/ui/ports.h"
#include "home/timers/second_ticker.h"
#include "map/overlays/day_night/ports.h"
#include "user_data/views/ports.h"

namespace orvane::home {

void registerDateTimePanelSections() {
  DateTimePanelSections& sections = dateTimePanelSections();
  sections.timeRow = buildTimeRow;
  sections.sliderRow = [](DateTimePanelState& state, QWidget* parent) -> QWidget* {
    return new TimeStripView(state, parent);
  };
  sections.positionReadouts = [](DateTimePanelState& state, QWidget* parent) -> QWidget* {
    return new PositionSectionView(state, parent);
  };
  // The calendar pages (rise and set, light windows, twilight) for the
  // calendar modes of the time strip.
  sections.calendarPages = [](DateTimePanelState& state, QWidget* parent) -> QWidget* {
    // The pages get a pointer to the cache held in the panel state, so the state must outlive any
    // use they make of it.
    return new CalendarPages(state, &state.dayCache, parent);
  };
}

void registerDateTime() {
  registerDateTimePanelSections();
  homeDatePanelViewPort.fill({.buildDatePanel = [](DatePanelCallbacks callbacks, QWidget* parent) {
    // The cast makes the lambda return the view type the port deals in, not the concrete panel.
    return static_cast<DatePanelView*>(new DateTimePanel(std::move(callbacks), parent));
  }});
  timeRowServicesPort.fill({.startSecondTicker = [] { startSecondTicker(); }});
  user_data::sectionPageTimeSliderPort.fill(
      {.setTimeScaleStep = [](double step) { TimeSliderState::instance().setTimeScaleStep(step); }});
  map::dayNightClockPort.fill({.liveClockTick = []() -> platform::Listenable* { return &clockTickCount(); }});
}

}  // namespace orvane::home
