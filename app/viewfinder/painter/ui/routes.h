#pragma once

namespace orvane::platform::ui {
class RouteRegistry;
}

namespace orvane::viewfinder {

// The scene painter's preview of the planning place, until the viewfinder
// page hosts the painter.
inline constexpr const char* kScenePreviewRoute = "viewfinder.scene";

void registerViewfinderPainterRoutes(platform::ui::RouteRegistry& registry);

}  // namespace orvane::viewfinder
