#pragma once

namespace orvane::platform::ui {
class RouteRegistry;
}

namespace orvane::community {

// "CommunityPage": the community board, from the home menu and the Help menu.
void registerCommunityRoutes(platform::ui::RouteRegistry& registry);

}  // namespace orvane::community
