#include "root/startup/register_routes.h"

#include "geodata/ui/routes.h"
#include "home/ui/routes.h"
#include "map/ui/routes.h"
#include "user_data/ui/routes.h"

namespace orvane::root {

void registerRoutes(platform::ui::RouteRegistry& registry) {
  user_data::registerUserDataRoutes(registry);
  geodata::registerGeodataRoutes(registry);
  map::registerMapRoutes(registry);
  home::registerHomeRoutes(registry);
}

}  // namespace orvane::root
