/*
 * Builds the route that wraps the camera settings page and registers its builder under the route's
 * name, so the page is created only when the registry calls the builder.
 */
#include "planning/photo_calculators/camera/ui/routes.h"

#include "planning/photo_calculators/camera/ui/camera_settings_page.h"
#include "platform/ui/page_route.h"
#include "platform/ui/route_registry.h"

namespace orvane::planning {

std::unique_ptr<platform::ui::Route> buildCameraSettingsPage(const nlohmann::json& arguments) {
  // Absent or not a flag: the exposure limits show, as by default.
  bool showLimits = true;
  if (arguments.is_object()) {
    const auto flag = arguments.find("showExposureLimits");
    // The type is tested first because get<bool>() throws on other types; a string "false"
    // therefore leaves the limits showing.
    if (flag != arguments.end() && flag->is_boolean()) showLimits = flag->get<bool>();
  }
  return std::make_unique<platform::ui::PageRoute>(
      new CameraSettingsPage(showLimits),
      platform::ui::RouteSettings{.name = kCameraSettingsRoute, .arguments = arguments});
}

void registerPhotoCameraRoutes(platform::ui::RouteRegistry& registry) {
  registry.add(kCameraSettingsRoute, buildCameraSettingsPage);
}

}  // namespace orvane::planning
