#pragma once

namespace orvane::platform::ui {
class RouteRegistry;
}  // namespace orvane::platform::ui

namespace orvane::weather {

// Registers the weather area with the application: the front page's weather,
// sky and space-weather card pages, the sky calendar's weather modes, and the
// ports of lower levels and of this area that the area's own services fill. Start-up calls it once; the
// edges to areas it may not include are the composition root's.
void registerWeatherModule();

// The area's pages by name, for the application's navigator.
void registerWeatherAreaRoutes(platform::ui::RouteRegistry& registry);

}  // namespace orvane::weather
