/*
 * Registers the AR camera route, whose builder makes a new ArCameraPreview with an empty
 * configuration and passes the arguments on in the route's settings.
 */
#include "viewfinder/ar/ui/routes.h"

#include <memory>

#include "platform/ui/page_route.h"
#include "platform/ui/route_registry.h"
#include "viewfinder/ar/ui/ar_camera_preview.h"

namespace orvane::viewfinder {

void registerViewfinderArRoutes(platform::ui::RouteRegistry& registry) {
  registry.add(kArCameraRoute, [](const nlohmann::json& arguments) {
    return std::make_unique<platform::ui::PageRoute>(
        new ArCameraPreview({}), platform::ui::RouteSettings{.name = kArCameraRoute, .arguments = arguments});
  });
}

}  // namespace orvane::viewfinder
