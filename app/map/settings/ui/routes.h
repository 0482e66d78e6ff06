#pragma once

namespace orvane::platform::ui {
class RouteRegistry;
}  // namespace orvane::platform::ui

namespace orvane::map {

// The map settings page, and the locate button where the control rail
// stands until the home page places it on its rail.
inline constexpr const char* kMapSettingsRoute = "root.map_settings";
inline constexpr const char* kLocateButtonRoute = "root.locate_button";

void registerMapSettingsRoutes(platform::ui::RouteRegistry& registry);

}  // namespace orvane::map
