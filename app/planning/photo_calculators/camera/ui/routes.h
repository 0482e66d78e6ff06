#pragma once

namespace orvane::platform::ui {
class RouteRegistry;
}  // namespace orvane::platform::ui

namespace orvane::planning {

// Registers the camera settings page ("CameraSettingsPage", the settings
// index's camera row) on `registry`.
void registerPhotoCameraRoutes(platform::ui::RouteRegistry& registry);

}  // namespace orvane::planning
