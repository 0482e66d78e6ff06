#pragma once

namespace orvane::platform::ui {
class RouteRegistry;
}  // namespace orvane::platform::ui

namespace orvane::home {

// Registers this area's pages on `registry` under "home.<page>".
void registerHomeRoutes(platform::ui::RouteRegistry& registry);

}  // namespace orvane::home
