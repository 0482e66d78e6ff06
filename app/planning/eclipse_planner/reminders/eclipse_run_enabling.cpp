/*
 * Stops the runner first, clears the done slots before startRunIfReady, and notifies the listeners
 * last.
 */
#include "planning/eclipse_planner/reminders/eclipse_run_enabling.h"

namespace orvane::planning {

void restartScheduleRun(AutoShootSwitch& controller) {
  controller.stopRunner();
  controller.doneSlots.clear();
  startRunIfReady(controller);
  controller.notifyListeners();
}

}  // namespace orvane::planning
