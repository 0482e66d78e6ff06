#include "root/startup/user_data_to_planning.h"

#include <QWidget>
#include <utility>

#include "planning/ephemeris/ports.h"
#include "user_data/landmark_plans/ui/server_plan_list_page.h"

namespace orvane::root {

void connectUserDataToPlanning() {
  // The page's other hooks are the planning and other areas', which add theirs to what they find.
  planning::EphemerisPageHooks hooks =
      planning::ephemerisPageHooksPort.filled() ? planning::ephemerisPageHooksPort.get() : planning::EphemerisPageHooks{};
  hooks.openServerPlans = [](QWidget* context) { user_data::openServerPlanList(context); };
  planning::ephemerisPageHooksPort.fill(std::move(hooks));
}

}  // namespace orvane::root
