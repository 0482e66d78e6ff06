#pragma once

namespace orvane::platform::ui {
class RouteRegistry;
}  // namespace orvane::platform::ui

namespace orvane::home {

// The home plan strip on the home background, until the home page places it
// at the top of its panes.
inline constexpr const char* kHomePlanStripRoute = "root.home_plan_strip";

void registerPlanRoutes(platform::ui::RouteRegistry& registry);

}  // namespace orvane::home
