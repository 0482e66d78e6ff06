#include "home/ui/routes.h"

#include <memory>

#include "common/widgets/dialogs/app_modal.h"
#include "home/locator/ui/feature_index_page.h"
#include "platform/ui/route_registry.h"

namespace orvane::home {

void registerHomeRoutes(platform::ui::RouteRegistry& registry) {
  // The help search, shown alone over the workspace; {"query": text} starts it searching.
  registry.add(kFeatureIndexRouteName, [](const nlohmann::json& arguments) {
    std::string query;
    if (arguments.is_object() && arguments.contains("query") && arguments["query"].is_string()) {
      query = arguments["query"].get<std::string>();
    }
    return std::make_unique<common::WorkspaceOverlayRoute>(new FeatureIndexPage(std::move(query)));
  });
}

}  // namespace orvane::home
