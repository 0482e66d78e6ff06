/*
 * Registers the provider credentials page with the route registry: a builder turns a route's JSON
 * arguments into the page and wraps it in a page route that takes 200 ms to enter and to leave.
 */
#include "map/engines/providers/ui/routes.h"

#include <chrono>
#include <nlohmann/json.hpp>

#include "map/engines/providers/ui/provider_credentials_page.h"
#include "platform/ui/page_route.h"
#include "platform/ui/route_registry.h"

namespace orvane::map {
namespace {

std::optional<std::string> textArgument(const nlohmann::json& arguments, const char* name) {
  // The order of the checks matters: contains() must pass before the const [] is used, because
  // that operator does not allow a missing key. A number or null under the name counts as absent,
  // so the page still opens.
  if (!arguments.is_object() || !arguments.contains(name) || !arguments[name].is_string()) return std::nullopt;
  return arguments[name].get<std::string>();
}

}  // namespace

void registerProviderRoutes(platform::ui::RouteRegistry& registry) {
  registry.add(kProviderCredentialsRouteName, [](const nlohmann::json& arguments) {
    auto* page = new ProviderCredentialsPage(textArgument(arguments, "providerId"), textArgument(arguments, "categoryId"));
    platform::ui::PageRouteOptions options;
    options.enter.duration = std::chrono::milliseconds(200);
    options.exit.duration = std::chrono::milliseconds(200);
    return std::make_unique<platform::ui::PageRoute>(page, platform::ui::RouteSettings{.name = kProviderCredentialsRouteName},
                                                     options);
  });
}

}  // namespace orvane::map
