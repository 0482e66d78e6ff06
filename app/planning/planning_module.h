#pragma once

namespace orvane::platform::ui {
class RouteRegistry;
}  // namespace orvane::platform::ui

namespace orvane::planning {

// Registers the planning area with the application: the front page's
// planning card pages, the ephemeris page's planning tools, and the ports of
// lower levels and of this area that the area's own code fills. Start-up
// calls it once; the edges to areas it may not include are the composition
// root's.
void registerPlanningModule();

// The area's pages by name, for the application's navigator.
void registerPlanningAreaRoutes(platform::ui::RouteRegistry& registry);

}  // namespace orvane::planning
