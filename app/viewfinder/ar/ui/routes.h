#pragma once

namespace orvane::platform::ui {
class RouteRegistry;
}

namespace orvane::viewfinder {

// The live camera view of the AR mode: the camera preview alone, until the
// viewfinder page hosts it under its overlays.
inline constexpr const char* kArCameraRoute = "viewfinder.ar_camera";

void registerViewfinderArRoutes(platform::ui::RouteRegistry& registry);

}  // namespace orvane::viewfinder
