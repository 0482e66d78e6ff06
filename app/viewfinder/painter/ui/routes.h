#pragma once

namespace orvane::platform::ui {
class RouteRegistry;
}

namespace orvane::viewfinder {

// The scene painter's preview of the planning place, until the viewfinder
// page hosts the painter.
inline constexpr const char* kScenePreviewRoute = "viewfinder.scene";

// What stands behind the scene page's overlays: its own terrain scene, or the
// street-level panorama at the planning place (the route's "background"
// argument "streetView").
enum class ScenePreviewBackground { terrain, streetView };

void registerViewfinderPainterRoutes(platform::ui::RouteRegistry& registry);

}  // namespace orvane::viewfinder
