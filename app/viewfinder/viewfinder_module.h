#pragma once

namespace orvane::platform::ui {
class RouteRegistry;
}  // namespace orvane::platform::ui

namespace orvane::viewfinder {

// Registers the viewfinder area with the application: loads the viewfinder
// settings for the run, and fills the ports of lower levels that the
// viewfinder's models and overlays answer. Start-up calls it once, with the
// other features.
void registerViewfinderModule();

// The area's pages by name, for the application's navigator.
void registerViewfinderAreaRoutes(platform::ui::RouteRegistry& registry);

}  // namespace orvane::viewfinder
