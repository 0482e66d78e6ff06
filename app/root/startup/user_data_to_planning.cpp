#include "root/startup/user_data_to_planning.h"

#include <QWidget>
#include <utility>

#include "planning/alignment/ports.h"
#include "planning/ephemeris/ports.h"
#include "user_data/offline_regions/ui/offline_flow_sheet.h"
#include "user_data/landmark_plans/ui/server_plan_list_page.h"

namespace orvane::root {

void connectUserDataToPlanning() {
  // The page's other hooks are the planning and other areas', which add theirs to what they find.
  planning::EphemerisPageHooks hooks =
      planning::ephemerisPageHooksPort.filled() ? planning::ephemerisPageHooksPort.get() : planning::EphemerisPageHooks{};
  hooks.openServerPlans = [](QWidget* context) { user_data::openServerPlanList(context); };
  planning::ephemerisPageHooksPort.fill(std::move(hooks));
  // The alignment finder's other services are the planning and home areas', which add theirs to what they find.
  planning::AlignmentServicesPort services = planning::alignmentServicesPort.filled()
                                                 ? planning::alignmentServicesPort.get()
                                                 : planning::AlignmentServicesPort{};
  services.openOfflineSetup = [](const QWidget* context) { user_data::enterOfflineFlow(context); };
  planning::alignmentServicesPort.fill(std::move(services));
}

}  // namespace orvane::root
