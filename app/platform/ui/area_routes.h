#pragma once

#include <functional>
#include <string_view>

namespace orvane::platform::ui {

class RouteRegistry;

// The pages each area registers from its module at start-up, before the
// application's navigator exists. Keyed by area, so start-up run again (as
// tests do) replaces an area's registration instead of adding a second.
using AreaRoutes = std::function<void(RouteRegistry& registry)>;
void setAreaRoutes(std::string_view area, AreaRoutes registration);
// Adds every area's pages to `registry`, in the order the areas were set.
void registerAreaRoutes(RouteRegistry& registry);

}  // namespace orvane::platform::ui
