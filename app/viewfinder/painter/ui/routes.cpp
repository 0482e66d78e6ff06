/*
 * Adds one entry to the registry: a factory that parses the route's JSON arguments into preview
 * options and wraps a new page, with the same arguments, in a PageRoute.
 */
#include "viewfinder/painter/ui/routes.h"

#include <memory>

#include "platform/ui/page_route.h"
#include "platform/ui/route_registry.h"
#include "viewfinder/painter/ui/scene_preview_page.h"

namespace orvane::viewfinder {

void registerViewfinderPainterRoutes(platform::ui::RouteRegistry& registry) {
  registry.add(kScenePreviewRoute, [](const nlohmann::json& arguments) {
    return std::make_unique<platform::ui::PageRoute>(
        new ScenePreviewPage(scenePreviewOptionsFrom(arguments)),
        platform::ui::RouteSettings{.name = kScenePreviewRoute, .arguments = arguments});
  });
}

}  // namespace orvane::viewfinder
