/*
 * Turns the home menu's calendar request into the page description that the astronomy calendar
 * opens with. Both public functions send plan rows through one conversion, so a day reads the same
 * in the converted map and in the page's own day lookup. The request arrives by value: its
 * callbacks are moved into the page, while the plan days are copied into a closure that lives on
 * after the request is gone.
 */
#include "home/menu/astronomy_calendar_opening.h"

#include <utility>

#include "astronomy/time_zones/services/selected_time_zone.h"
#include "common/context/engine_date_time.h"
#include "common/context/planning_context.h"
#include "home/shell/ui/workspace_halves_split.h"

namespace orvane::home {
namespace {

planning::CalendarPlanRow calendarPlanRowOf(const AstroCalendarPlanRow& plan) {
  return {.planId = plan.planId, .title = QString::fromStdString(plan.title), .count = plan.count, .shotTime = plan.time};
}

}  // namespace

// Goes day by day and creates the entry before its rows, so a day with an empty list stays in the
// result with an empty list.
std::map<int, std::vector<planning::CalendarPlanRow>> calendarPlanDaysOf(
    const std::map<int, std::vector<AstroCalendarPlanRow>>& planDays) {
  std::map<int, std::vector<planning::CalendarPlanRow>> days;
  for (const auto& [dayKey, rows] : planDays) {
    std::vector<planning::CalendarPlanRow>& day = days[dayKey];
    for (const AstroCalendarPlanRow& row : rows) day.push_back(calendarPlanRowOf(row));
  }
  return days;
}

planning::AstroCalendarPage astronomyCalendarPageOf(AstroCalendarRequest request) {
  common::PlanningContext& planning = common::PlanningContext::instance();
  common::SkyBodyPositions& positions = planning.skyBodyPositions();
  planning::AstroCalendarPage page;
  page.initialDateTime = common::displayClockAt(platform::toSelectedTimeZone(request.planningTime));
  page.latitude = request.planningPlace ? request.planningPlace->latitude : positions.latitude();
  page.longitude = request.planningPlace ? request.planningPlace->longitude : positions.longitude();
  page.onDateTimePicked = std::move(request.onDayChosen);
  // Day keys are decimal dates: 20250314 splits into 20250314 / 10000 = 2025, / 100 % 100 = 3 and
  // % 100 = 14, with the hour set to 12. Days without rows are skipped and get no plan date.
  for (const auto& [dayKey, rows] : request.planDays) {
    if (rows.empty()) continue;
    page.planDates.push_back(base::DateTime::local(dayKey / 10000, dayKey / 100 % 100, dayKey % 100, 12));
  }
  // The closure owns a copy of the plan days because `request` ends with this function. The
  // calendar therefore shows the plans as they were when the page was built; a day without an
  // entry gives no rows.
  page.planRowsForDay = [planDays = request.planDays](const base::CalendarDate& day) {
    std::vector<planning::CalendarPlanRow> rows;
    if (const auto found = planDays.find(static_cast<int>(day.dayKey())); found != planDays.end()) {
      for (const AstroCalendarPlanRow& row : found->second) rows.push_back(calendarPlanRowOf(row));
    }
    return rows;
  };
  page.openPlan = std::move(request.openPlan);
  // Wrapped only when the request brings a callback: the lambda itself would count as set even
  // around an empty function, and calling it would then throw.
  if (request.addPlanReminder) {
    // The bell hands back the home row of the plan it shows.
    page.addPlanReminder = [add = std::move(request.addPlanReminder)](QWidget* context,
                                                                      const planning::CalendarPlanRow& plan) {
      add(context, {.planId = plan.planId, .title = plan.title.toStdString(), .time = plan.shotTime, .count = plan.count});
    };
  }
  for (const AstroCalendarLegendEntry& entry : request.legend) {
    page.extraLegendEntries.push_back({.label = entry.label, .colour = entry.colour, .size = entry.size});
  }
  page.workspaceSplitAvailable = workspaceSplitAvailable;
  page.buildWorkspaceSplit = buildWorkspaceSplit;
  page.placeNotifier = &positions;
  // Captures the positions by reference, so each call reads the place of that moment; `positions`
  // has to outlive the page.
  page.readPlace = [&positions] { return std::pair{positions.latitude(), positions.longitude()}; };
  page.startInDayView = request.startInDayView;
  return page;
}

}  // namespace orvane::home
