#pragma once

namespace orvane::platform::ui {
class RouteRegistry;
}

namespace orvane::home {

// The home menu's pages by name: the drawer ("home.menu") and the release
// notes ("ReleaseHistoryPage").
void registerHomeMenuRoutes(platform::ui::RouteRegistry& registry);

}  // namespace orvane::home
