#include "platform/ui/route_registry.h"

#include <utility>
#include <vector>

#include "platform/ui/route.h"

namespace orvane::platform::ui {

UnknownRouteError::UnknownRouteError(const std::string& name)
    : std::runtime_error("no route named '" + name + "'"), name_(name) {}

void RouteRegistry::add(std::string name, Factory factory) { factories_[std::move(name)] = std::move(factory); }

bool RouteRegistry::contains(const std::string& name) const { return factories_.contains(name); }

std::unique_ptr<Route> RouteRegistry::create(const std::string& name, const nlohmann::json& arguments) const {
  const auto it = factories_.find(name);
  if (it == factories_.end()) throw UnknownRouteError(name);
  return it->second(arguments);
}

void RouteRegistry::setUnknownNameFallback(std::string routeName, Factory factory) {
  fallbackName_ = std::move(routeName);
  fallbackFactory_ = std::move(factory);
}

}  // namespace orvane::platform::ui
