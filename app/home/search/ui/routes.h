#pragma once

namespace orvane::platform::ui {
class RouteRegistry;
}

namespace orvane::home {

// The home search sheet under "home.search", rising over the home map.
void registerHomeSearchRoutes(platform::ui::RouteRegistry& registry);

}  // namespace orvane::home
