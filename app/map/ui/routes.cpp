#include "map/ui/routes.h"

#include <memory>

#include "map/surface/ui/rooftop_dialog.h"
#include "platform/ui/dialog_route.h"
#include "platform/ui/route_registry.h"

namespace orvane::map {

void registerMapRoutes(platform::ui::RouteRegistry& registry) {
  // The question the home page asks when the camera pin lands on a building.
  registry.add(kRooftopDialogRoute, [](const nlohmann::json& arguments) {
    return std::make_unique<platform::ui::DialogRoute>(new RooftopDialog(rooftopChoiceFromJson(arguments)));
  });
}

}  // namespace orvane::map
