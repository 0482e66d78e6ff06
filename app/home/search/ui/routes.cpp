/*
 * Registers a factory under the search route's name; each call builds a fresh sheet and ignores
 * the JSON arguments.
 */
#include "home/search/ui/routes.h"

#include "home/rail/home_actions.h"
#include "home/search/ui/home_search_sheet_route.h"
#include "platform/ui/route_registry.h"

namespace orvane::home {

void registerHomeSearchRoutes(platform::ui::RouteRegistry& registry) {
  registry.add(kHomeSearchRoute, [](const nlohmann::json&) { return buildHomeSearchSheetRoute(); });
}

}  // namespace orvane::home
