#pragma once

namespace orvane::platform::ui {
class RouteRegistry;
}  // namespace orvane::platform::ui

namespace orvane::camera {

// Registers this area's pages on `registry` under "camera.<page>".
void registerCameraRoutes(platform::ui::RouteRegistry& registry);

}  // namespace orvane::camera
