#pragma once

namespace orvane::platform::ui {
class RouteRegistry;
}  // namespace orvane::platform::ui

namespace orvane::home {

// The home date header on the home background, until the home page places
// it at the top of its side panel.
inline constexpr const char* kHomeDateHeaderRoute = "root.home_date_header";

void registerHomeHeaderRoutes(platform::ui::RouteRegistry& registry);

}  // namespace orvane::home
