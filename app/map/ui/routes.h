#pragma once

namespace orvane::platform::ui {
class RouteRegistry;
}  // namespace orvane::platform::ui

namespace orvane::map {

// Registers this area's pages on `registry` under "map.<page>".
void registerMapRoutes(platform::ui::RouteRegistry& registry);

}  // namespace orvane::map
