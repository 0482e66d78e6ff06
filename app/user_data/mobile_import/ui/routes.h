#pragma once

namespace orvane::platform::ui {
class RouteRegistry;
}  // namespace orvane::platform::ui

namespace orvane::user_data {

// The mobile-edition import page, opened from the home menu (no arguments).
inline constexpr const char* kMobileImportRoute = "ProImportPage";

void registerMobileImportRoutes(platform::ui::RouteRegistry& registry);

}  // namespace orvane::user_data
