/*
 * Connects the reminders to the rest of the app through a clock, a store hook and a port for
 * plans. The clock is a function, so the planning time is read at each call and not fixed at
 * registration. The port ignores the place it is given and passes on only the id, time and title.
 */
#include "user_data/reminders/ui/reminders_registration.h"

#include <optional>
#include <string>
#include <utility>

#include "common/context/planning_context.h"
#include "user_data/plans/ports.h"
#include "user_data/reminders/reminder_list.h"
#include "user_data/reminders/reminder.h"
#include "user_data/reminders/ui/reminder_editor_flow.h"

namespace orvane::user_data {

void registerReminders() {
  setReminderClock([] { return common::PlanningContext::instance().currentPlanningTime(); });
  setReminderStoreHook(&storeReminders);
  planReminderEditorPort.fill({.editPlaceReminder = [](QWidget* context, std::optional<common::GeoPoint>, std::string sid,
                                                       base::DateTime time, std::string title) -> QCoro::Task<> {
    return openPlanTimeReminderEditor(context, std::move(sid), time, std::move(title));
  }});
}

}  // namespace orvane::user_data
