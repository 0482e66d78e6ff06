#pragma once

namespace orvane::platform::ui {
class RouteRegistry;
}  // namespace orvane::platform::ui

namespace orvane::geodata {

// Registers this area's pages on `registry` under "geodata.<page>".
void registerGeodataRoutes(platform::ui::RouteRegistry& registry);

}  // namespace orvane::geodata
