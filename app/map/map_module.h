#pragma once

namespace orvane::platform::ui {
class RouteRegistry;
}  // namespace orvane::platform::ui

namespace orvane::map {

// Registers the map area with the application: the sheet of every selection
// kind, the China map's first-run prompt, and the ports of lower levels and
// of this area that the map's own models fill. Start-up calls it once, after
// the providers' modules.
void registerMapModule();

// The area's pages by name, for the application's navigator.
void registerMapAreaRoutes(platform::ui::RouteRegistry& registry);

}  // namespace orvane::map
