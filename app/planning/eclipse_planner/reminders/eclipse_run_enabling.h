#pragma once

#include "planning/eclipse_planner/schedule_run_controller.h"

namespace orvane::planning {

// Enables or disables the controller's runs (live reminders or a rehearsal
// enable them); on a change it starts or stops the run and tells its
// listeners.
void setRunEnabled(ScheduleRunController& controller, bool enabled);

// Turns the user's Auto Shoot switch off when it is on, stopping the run.
void stopScheduleRun(ScheduleRunController& controller);

// Forgets which shots are done and starts the run again from the shots due
// now (a rehearsal that jumped to another row).
void restartScheduleRun(ScheduleRunController& controller);

}  // namespace orvane::planning
