#include "home/plans/ui/routes.h"

#include <memory>

#include "home/plans/ui/home_plan_strip.h"
#include "platform/ui/page_route.h"
#include "platform/ui/route_registry.h"

namespace orvane::home {

void registerPlanRoutes(platform::ui::RouteRegistry& registry) {
  registry.add(kHomePlanStripRoute, [](const nlohmann::json&) {
    return std::make_unique<platform::ui::PageRoute>(buildHomePlanStripPage());
  });
}

}  // namespace orvane::home
