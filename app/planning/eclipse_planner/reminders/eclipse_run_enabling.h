#pragma once

#include "planning/eclipse_planner/auto_shoot_switch.h"

namespace orvane::planning {

// Forgets which shots are done and starts the run again from the shots due
// now (a rehearsal that jumped to another row).
void restartScheduleRun(AutoShootSwitch& controller);

}  // namespace orvane::planning
