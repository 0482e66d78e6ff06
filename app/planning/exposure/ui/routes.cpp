#include "planning/exposure/ui/routes.h"

#include "planning/exposure/timelapse/ui/auto_exposure_timelapse_route.h"
#include "platform/ui/route.h"
#include "platform/ui/route_registry.h"

namespace orvane::planning {

void registerExposureRoutes(platform::ui::RouteRegistry& registry) {
  registry.add(kAutoExposureTimelapseRoute, buildAutoExposureTimelapseRoute);
}

}  // namespace orvane::planning
