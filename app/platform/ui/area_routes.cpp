#include "platform/ui/area_routes.h"

#include <string>
#include <utility>
#include <vector>

namespace orvane::platform::ui {

namespace {

std::vector<std::pair<std::string, AreaRoutes>>& areaRoutes() {
  static std::vector<std::pair<std::string, AreaRoutes>> routes;
  return routes;
}

}  // namespace

void setAreaRoutes(std::string_view area, AreaRoutes registration) {
  for (auto& [name, routes] : areaRoutes()) {
    if (name == area) {
      routes = std::move(registration);
      return;
    }
  }
  areaRoutes().emplace_back(std::string(area), std::move(registration));
}

void registerAreaRoutes(RouteRegistry& registry) {
  for (const auto& [name, routes] : areaRoutes()) routes(registry);
}

}  // namespace orvane::platform::ui
