#pragma once

namespace orvane::platform::ui {
class RouteRegistry;
}  // namespace orvane::platform::ui

namespace orvane::camera {

// Registers the camera area with the application: every camera that
// connects gets its properties swept for the camera report. Start-up calls
// it once.
void registerCameraModule();

// The area's pages by name, for the application's navigator.
void registerCameraAreaRoutes(platform::ui::RouteRegistry& registry);

}  // namespace orvane::camera
