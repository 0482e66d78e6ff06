#include "root/plans/ui/routes.h"

#include <memory>

#include "platform/ui/page_route.h"
#include "platform/ui/route_registry.h"
#include "root/plans/ui/home_plan_strip.h"

namespace orvane::root {

void registerPlanRoutes(platform::ui::RouteRegistry& registry) {
  registry.add(kHomePlanStripRoute, [](const nlohmann::json&) {
    return std::make_unique<platform::ui::PageRoute>(buildHomePlanStripPage());
  });
}

}  // namespace orvane::root
