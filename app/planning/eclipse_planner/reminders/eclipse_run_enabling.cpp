#include "planning/eclipse_planner/reminders/eclipse_run_enabling.h"

namespace orvane::planning {

void setRunEnabled(ScheduleRunController& controller, bool enabled) {
  if (controller.enabled == enabled) return;
  controller.enabled = enabled;
  tryStartRun(controller);
  controller.notifyListeners();
}

void stopScheduleRun(ScheduleRunController& controller) {
  if (!controller.running) return;
  controller.running = false;
  tryStartRun(controller);
  controller.notifyListeners();
}

void restartScheduleRun(ScheduleRunController& controller) {
  controller.doneShotTimesMs.clear();
  controller.stopCurrentRun();
  tryStartRun(controller);
  controller.notifyListeners();
}

}  // namespace orvane::planning
