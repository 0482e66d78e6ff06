#include "root/startup/planning_to_home.h"

#include "astronomy/time_zones/services/selected_time_zone.h"
#include "common/context/engine_date_time.h"
#include "common/context/planning_context.h"
#include "home/menu/ports.h"
#include "home/shell/ui/workspace_halves_split.h"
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

namespace orvane::root {
namespace {

planning::CalendarPlanRow calendarPlanRowOf(const home::AstroCalendarPlanRow& plan) {
  return {.planId = plan.planId, .title = QString::fromStdString(plan.title), .count = plan.count, .shotTime = plan.time};
}

// The events view of the calendar: the day agenda at the place the planning
// positions hold now, with the user's plans of each day; a tapped event
// becomes the planning time and closes the calendar.
QWidget* calendarDayView(QWidget* parent, const base::DateTime& wallClock, const planning::AgendaFilter& filter,
                         std::function<void(const base::CalendarDate& day)> syncDayFromAgenda,
                         std::shared_ptr<const std::map<int, std::vector<home::AstroCalendarPlanRow>>> planDays,
                         std::function<void(const std::string& planId)> openPlan,
                         planning::CalendarPlanRowView::AddReminder addPlanReminder) {
  common::SkyBodyPositions& positions = common::PlanningContext::instance().skyBodyPositions();
  const planning::SkyEventBuilder builder(positions.latitude(), positions.longitude());
  planning::DayAgendaConfig config;
  config.eventSource = [builder](base::CalendarDate day) {
    return builder.dayRows({.year = day.year, .month = day.month, .day = day.day});
  };
  config.plansOfDay = [planDays, openPlan, addPlanReminder](const base::CalendarDate& day) {
    std::vector<planning::AgendaPlanRow> rows;
    if (const auto found = planDays->find(static_cast<int>(day.dayKey())); found != planDays->end()) {
      for (const home::AstroCalendarPlanRow& plan : found->second) {
        planning::CalendarPlanRow row = calendarPlanRowOf(plan);
        rows.push_back({.time = platform::toSelectedTimeZone(plan.time.toLocal()).wallClock(),
                        .rowBuilder = [row, openPlan, addPlanReminder](QWidget* rowParent) -> QWidget* {
                          return new planning::CalendarPlanRowView(row, openPlan, addPlanReminder, rowParent);
                        }});
      }
    }
    return rows;
  };
  config.initialDate = base::WallClock::of(wallClock);
  config.agendaFilter = filter;
  config.syncDayFromAgenda = std::move(syncDayFromAgenda);
  const QPointer<QWidget> host(parent);
  config.onEventTap = [host](const planning::DayRow& row) {
    common::setPlanningTime(platform::toSelectedTimeZoneWallClock(planning::dayRowTime(row)));
    if (!host) return;
    if (platform::ui::Route* route = platform::ui::Route::of(host); route != nullptr && route->isCurrent()) {
      route->navigator()->pop();
    }
  };
  config.now = [] { return platform::toSelectedTimeZone(base::DateTime::now()).wallClock(); };
  return new planning::DayAgendaView(std::move(config), parent);
}

planning::CalendarViewSlots calendarViews() {
  planning::CalendarViewSlots views;
  views.calendarColumn = [](planning::AstroCalendarState& state, QWidget* parent) -> QWidget* {
    return new planning::CalendarGridColumn(state, planning::calendarEventPresentation(), parent);
  };
  views.dayDetails = [](planning::AstroCalendarState& state, bool sideBySide, QWidget* parent) -> QWidget* {
    return new planning::CalendarDayDetails(state, sideBySide, planning::calendarEventPresentation(), parent);
  };
  return views;
}

planning::AstroCalendarPage calendarPageOf(home::AstroCalendarRequest request) {
  common::PlanningContext& planning = common::PlanningContext::instance();
  common::SkyBodyPositions& positions = planning.skyBodyPositions();
  planning::AstroCalendarPage page;
  page.initialDateTime = common::displayClockAt(platform::toSelectedTimeZone(request.planningTime));
  page.latitude = request.planningPlace ? request.planningPlace->latitude : positions.latitude();
  page.longitude = request.planningPlace ? request.planningPlace->longitude : positions.longitude();
  page.onDateTimePicked = std::move(request.onDayChosen);
  for (const auto& [dayKey, rows] : request.planDays) {
    if (rows.empty()) continue;
    page.planDates.push_back(base::DateTime::local(dayKey / 10000, dayKey / 100 % 100, dayKey % 100, 12));
  }
  page.planRowsForDay = [planDays = request.planDays](const base::CalendarDate& day) {
    std::vector<planning::CalendarPlanRow> rows;
    if (const auto found = planDays.find(static_cast<int>(day.dayKey())); found != planDays.end()) {
      for (const home::AstroCalendarPlanRow& row : found->second) rows.push_back(calendarPlanRowOf(row));
    }
    return rows;
  };
  page.openPlan = std::move(request.openPlan);
  if (request.addPlanReminder) {
    // The bell hands back the home row of the plan it shows.
    page.addPlanReminder = [add = std::move(request.addPlanReminder)](QWidget* context,
                                                                      const planning::CalendarPlanRow& plan) {
      add(context, {.planId = plan.planId, .title = plan.title.toStdString(), .time = plan.shotTime, .count = plan.count});
    };
  }
  for (const home::AstroCalendarLegendEntry& entry : request.legend) {
    page.extraLegendEntries.push_back({.label = entry.label, .colour = entry.colour, .size = entry.size});
  }
  auto planDays = std::make_shared<const std::map<int, std::vector<home::AstroCalendarPlanRow>>>(request.planDays);
  page.agendaForDateTime = [planDays, openPlan = page.openPlan, addPlanReminder = page.addPlanReminder](
                               QWidget* parent, const base::DateTime& wallClock, const planning::AgendaFilter& filter,
                               std::function<void(const base::CalendarDate& day)> syncDayFromAgenda) {
    return calendarDayView(parent, wallClock, filter, std::move(syncDayFromAgenda), planDays, openPlan,
                           addPlanReminder);
  };
  page.workspaceSplitAvailable = home::workspaceSplitAvailable;
  page.buildWorkspaceSplit = home::buildWorkspaceSplit;
  page.placeNotifier = &positions;
  page.readPlace = [&positions] { return std::pair{positions.latitude(), positions.longitude()}; };
  page.startInDayView = request.startInDayView;
  return page;
}

// The home menu's astronomy calendar page: built over the calendar state
// with the application's environment.
QWidget* astronomyCalendarPage(home::AstroCalendarRequest request) {
  return new planning::AstroCalendarPageView(calendarPageOf(std::move(request)),
                                             planning::defaultAstroCalendarEnvironment(),
                                             planning::defaultCalendarPresentation(), calendarViews());
}

}  // namespace

void connectPlanningToHome() {
  home::HomeMenuPort menu = home::homeMenuPort.get();
  menu.astronomyCalendarPage = &astronomyCalendarPage;
  home::homeMenuPort.fill(std::move(menu));
}

}  // namespace orvane::root
