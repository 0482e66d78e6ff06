#pragma once

namespace orvane::platform::ui {
class RouteRegistry;
}  // namespace orvane::platform::ui

namespace orvane::home {

// Registers the home shell with the application: the home page, its rail,
// menus, search, date-time panel, front page and tool cards, the first
// frame's feed attachment, and the ports of lower levels and of this area
// that the shell fills with what it may include (every area below it).
// Start-up calls it once, after the feature areas' modules.
void registerHomeModule();

// The area's pages by name, for the application's navigator.
void registerHomeAreaRoutes(platform::ui::RouteRegistry& registry);

}  // namespace orvane::home
