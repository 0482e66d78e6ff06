#include "root/startup/planning_to_home.h"

#include <memory>
#include <utility>

#include "home/menu/astronomy_calendar_opening.h"
#include "home/menu/ports.h"
#include "planning/sky_events/calendar_views/ui/astronomy_calendar_page.h"

namespace orvane::root {

void connectPlanningToHome() {
  home::HomeMenuPort menu = home::homeMenuPort.get();
  menu.astronomyCalendarPage = [](home::AstroCalendarRequest request) -> QWidget* {
    auto planDays = std::make_shared<const planning::CalendarPlanDays>(home::calendarPlanDaysOf(request.planDays));
    return planning::buildAstronomyCalendarPage(home::astronomyCalendarPageOf(std::move(request)),
                                                std::move(planDays));
  };
  home::homeMenuPort.fill(std::move(menu));
}

}  // namespace orvane::root
