#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "base/wall_clock.h"
#include "home/menu/ports.h"
#include "user_data/plans/core/plan_summary.h"

namespace orvane::home {

// The saved plans (not the shots inside them) by the day key (year x 10000 +
// month x 100 + day) of their plan time as `displayClock` writes it, each
// day's rows earliest first; plans at one time keep the list's order.
std::map<int, std::vector<AstroCalendarPlanRow>> planCalendarDays(
    const std::vector<user_data::PlanSummary>& plans,
    const std::function<base::WallClock(const base::DateTime& instant)>& displayClock);

// Loads the user's saved plans into the request: the days the calendar marks
// with the plan marker and, unless the request has its own, the plan rows'
// actions: a row opens its plan into the working session (openCalendarPlan),
// its bell adds the shot to the app's own reminders. When the plans cannot be
// read the calendar opens without them (logged).
QCoro::Task<> addPlanCalendarMarks(AstroCalendarRequest& request);

// Loads the stored plan into the working session; a plan no longer stored,
// or one that cannot be opened, is logged. Never throws.
QCoro::Task<> openCalendarPlan(std::string planId);

}  // namespace orvane::home
