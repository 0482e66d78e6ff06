#pragma once

namespace orvane::platform::ui {
class RouteRegistry;
}  // namespace orvane::platform::ui

namespace orvane::weather {

// Registers this area's pages on `registry` under "weather.<page>".
void registerWeatherRoutes(platform::ui::RouteRegistry& registry);

}  // namespace orvane::weather
