/*
 * Assembles the astronomy calendar page from its parts. buildAstronomyCalendarPage puts a factory
 * for the day agenda into the page's settings, then hands these to AstroCalendarPageView together
 * with the default environment and the slots for grid and day details. When the page asks for the
 * agenda, calendarDayView fills a DayAgendaConfig whose callbacks supply events and plans day by
 * day and handle taps. The callbacks outlive the functions that create them, so they capture
 * values, a shared pointer or a QPointer instead of references to locals.
 */
#include "planning/sky_events/calendar_views/ui/astronomy_calendar_page.h"

#include <QPointer>
#include <utility>

#include "astronomy/time_zones/services/selected_time_zone.h"
#include "common/context/planning_context.h"
#include "planning/sky_events/calendar/astro_calendar_defaults.h"
#include "planning/sky_events/calendar/ui/astro_calendar_page_view.h"
#include "planning/sky_events/calendar/ui/calendar_presentation_defaults.h"
#include "planning/sky_events/calendar_views/ports.h"
#include "planning/sky_events/calendar_views/ui/calendar_day_details.h"
#include "planning/sky_events/calendar_views/ui/calendar_grid_column.h"
#include "planning/sky_events/calendar_views/ui/calendar_plan_row.h"
#include "planning/sky_events/calendar_views/ui/day_agenda_view.h"
#include "planning/sky_events/sky_event_builder.h"
#include "platform/ui/navigator.h"
#include "platform/ui/route.h"

namespace orvane::planning {
namespace {

// The events view of the calendar: the day agenda at the place the planning
// positions hold now, with the user's plans of each day; a tapped event
// becomes the planning time and closes the calendar.
QWidget* calendarDayView(QWidget* parent, const base::DateTime& wallClock, const AgendaFilter& filter,
                         std::function<void(const base::CalendarDate& day)> syncDayFromAgenda,
                         std::shared_ptr<const CalendarPlanDays> planDays,
                         std::function<void(const std::string& planId)> openPlan,
                         CalendarPlanRowView::AddReminder addPlanReminder) {
  common::SkyBodyPositions& positions = common::PlanningContext::instance().skyBodyPositions();
  // Latitude and longitude are read once here and the builder is copied into the event source, so
  // an agenda already open keeps its place when the planning position changes.
  const SkyEventBuilder builder(positions.latitude(), positions.longitude());
  DayAgendaConfig config;
  config.eventSource = [builder](base::CalendarDate day) {
    return builder.dayRows({.year = day.year, .month = day.month, .day = day.day});
  };
  // The captured shared pointer keeps the plan map alive as long as the agenda can ask for days.
  // It must not be null, as the lookup dereferences it. 9 March 2025 is looked up as 20250309, and
  // a day without an entry gives an empty list.
  config.plansOfDay = [planDays, openPlan, addPlanReminder](const base::CalendarDate& day) {
    std::vector<AgendaPlanRow> rows;
    if (const auto found = planDays->find(static_cast<int>(day.dayKey())); found != planDays->end()) {
      for (const CalendarPlanRow& row : found->second) {
        // The agenda works in wall-clock values of the selected time zone, so the shot time is
        // converted to the same terms as initialDate and now.
        rows.push_back({.time = platform::toSelectedTimeZone(row.shotTime.toLocal()).wallClock(),
                        .rowBuilder = [row, openPlan, addPlanReminder](QWidget* rowParent) -> QWidget* {
                          return new CalendarPlanRowView(row, openPlan, addPlanReminder, rowParent);
                        }});
      }
    }
    return rows;
  };
  config.initialDate = base::WallClock::of(wallClock);
  config.agendaFilter = filter;
  config.syncDayFromAgenda = std::move(syncDayFromAgenda);
  // A QPointer turns null when the widget is destroyed, which a raw pointer in the tap callback
  // could not show.
  const QPointer<QWidget> host(parent);
  config.onEventTap = [host](const DayRow& row) {
    // The planning time is set before the page closes and does not depend on the host still
    // existing.
    common::setPlanningTime(platform::toSelectedTimeZoneWallClock(dayRowTime(row)));
    if (!host) return;
    // Popping is limited to the time this page's route is the current one; otherwise a further tap
    // while it closes could take away another screen.
    if (platform::ui::Route* route = platform::ui::Route::of(host); route != nullptr && route->isCurrent()) {
      route->navigator()->pop();
    }
  };
  config.now = [] { return platform::toSelectedTimeZone(base::DateTime::now()).wallClock(); };
  return new DayAgendaView(std::move(config), parent);
}

// The slots are factories: a widget is made when the page calls one, with the state and parent it
// passes in. Both use the same event presentation, which keeps grid and details alike.
CalendarViewSlots calendarViews() {
  CalendarViewSlots views;
  views.calendarColumn = [](AstroCalendarState& state, QWidget* parent) -> QWidget* {
    return new CalendarGridColumn(state, calendarEventPresentation(), parent);
  };
  views.dayDetails = [](AstroCalendarState& state, bool sideBySide, QWidget* parent) -> QWidget* {
    return new CalendarDayDetails(state, sideBySide, calendarEventPresentation(), parent);
  };
  return views;
}

}  // namespace

QWidget* buildAstronomyCalendarPage(AstroCalendarPage page, std::shared_ptr<const CalendarPlanDays> planDays) {
  // Any agenda factory already set in `page` is replaced. The two plan callbacks are copied into
  // the capture now, because `page` is moved from in the return statement below.
  page.agendaForDateTime = [planDays, openPlan = page.openPlan, addPlanReminder = page.addPlanReminder](
                               QWidget* parent, const base::DateTime& wallClock, const AgendaFilter& filter,
                               std::function<void(const base::CalendarDate& day)> syncDayFromAgenda) {
    return calendarDayView(parent, wallClock, filter, std::move(syncDayFromAgenda), planDays, openPlan,
                           addPlanReminder);
  };
  return new AstroCalendarPageView(std::move(page), defaultAstroCalendarEnvironment(), defaultCalendarPresentation(),
                                   calendarViews());
}

}  // namespace orvane::planning
