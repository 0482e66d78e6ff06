/*
 * Builds the astronomy calendar page for the home menu from a request. The request's time, place,
 * plans, legend and callbacks are translated into the calendar's own page description, and the
 * shared planning context fills in a missing place. The view is then created from that
 * description. The menu port is read back before it is filled, so its other services are kept.
 */
#include "root/startup/install_astro_calendar.h"

#include "astronomy/time_zones/services/selected_time_zone.h"
#include "common/context/engine_date_time.h"
#include "common/context/planning_context.h"
#include "home/menu/ports.h"
#include "planning/sky_events/calendar/astro_calendar_defaults.h"
#include "planning/sky_events/calendar/ui/astro_calendar_page_view.h"
#include "planning/sky_events/calendar/ui/calendar_presentation_defaults.h"

namespace orvane::root {

namespace {

planning::AstroCalendarPage calendarPageOf(home::AstroCalendarRequest request) {
  common::PlanningContext& planning = common::PlanningContext::instance();
  common::SkyBodyPositions& positions = planning.skyBodyPositions();
  planning::AstroCalendarPage page;
  page.initialDateTime = common::displayClockAt(platform::toSelectedTimeZone(request.planningTime));
  // Latitude and longitude fall back together, since both test the same optional place, so a
  // request's latitude is never paired with the context's longitude.
  page.latitude = request.planningPlace ? request.planningPlace->latitude : positions.latitude();
  page.longitude = request.planningPlace ? request.planningPlace->longitude : positions.longitude();
  page.onDateTimePicked = std::move(request.onDayChosen);
  for (const auto& [dayKey, rows] : request.planDays) {
    if (rows.empty()) continue;
    // The day key packs the date as yyyymmdd: 20250314 / 10000 gives 2025, 202503 % 100 gives 3
    // and 20250314 % 100 gives 14, set at local noon.
    page.planDates.push_back(base::DateTime::local(dayKey / 10000, dayKey / 100 % 100, dayKey % 100, 12));
  }
  // Moves the plan map into the callback, so this has to come after the loop above that reads it.
  // A day without an entry gives an empty list.
  page.planRowsForDay = [planDays = std::move(request.planDays)](const planning::CalendarDate& day) {
    std::vector<planning::CalendarPlanRow> rows;
    if (const auto found = planDays.find(static_cast<int>(day.dayKey())); found != planDays.end()) {
      for (const home::AstroCalendarPlanRow& row : found->second) {
        rows.push_back({.planId = row.planId, .title = QString::fromStdString(row.title)});
      }
    }
    return rows;
  };
  page.openPlan = std::move(request.openPlan);
  for (const home::AstroCalendarLegendEntry& entry : request.legend) {
    page.extraLegendEntries.push_back({.label = entry.label, .colour = entry.colour, .size = entry.size});
  }
  page.placeNotifier = &positions;
  // Captures the context's positions by reference, so each call reads the current place; that
  // object has to outlive the page.
  page.readPlace = [&positions] { return std::pair{positions.latitude(), positions.longitude()}; };
  page.startInDayView = request.startInDayView;
  return page;
}

}  // namespace

void installAstroCalendarPorts() {
  home::HomeMenuPort services = home::homeMenuPort.filled() ? home::homeMenuPort.get() : home::HomeMenuPort{};
  services.astronomyCalendarPage = [](home::AstroCalendarRequest request) -> QWidget* {
    return new planning::AstroCalendarPageView(calendarPageOf(std::move(request)),
                                               planning::defaultAstroCalendarEnvironment(),
                                               planning::defaultCalendarPresentation(), planning::CalendarViewSlots{});
  };
  home::homeMenuPort.fill(std::move(services));
}

}  // namespace orvane::root
