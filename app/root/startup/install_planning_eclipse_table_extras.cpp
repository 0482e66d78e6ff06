/*
 * Start-up step that leaves the work to the planning area's own installer.
 */
#include "root/startup/install_planning_eclipse_table_extras.h"

#include "planning/eclipse_planner/reminders/ui/eclipse_table_page_extras.h"

namespace orvane::root {

void installPlanningEclipseTableExtras() { planning::installEclipseTablePageExtras(); }

}  // namespace orvane::root
