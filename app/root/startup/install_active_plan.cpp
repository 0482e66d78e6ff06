#include "root/startup/install_active_plan.h"

#include "user_data/plans/active_plan.h"
#include "user_data/plans/plan_opening.h"
#include "user_data/plans/ports.h"

namespace orvane::root {

void installActivePlan() {
  user_data::PlanOpeningPort services =
      user_data::planOpeningPort.filled() ? user_data::planOpeningPort.get() : user_data::PlanOpeningPort{};
  services.setActivePlan = &user_data::setActivePlan;
  services.clearActivePlan = [] { return user_data::clearActivePlan(user_data::currentPlanGeneration()); };
  services.activePlanReference = []() -> std::optional<std::pair<std::string, std::string>> {
    const auto& active = user_data::activePlanNotifier().value();
    if (!active) return std::nullopt;
    return std::pair{active->sid, active->title};
  };
  user_data::planOpeningPort.fill(std::move(services));
}

}  // namespace orvane::root
