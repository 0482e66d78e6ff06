#pragma once

namespace orvane::platform::ui {
class RouteRegistry;
}  // namespace orvane::platform::ui

namespace orvane::user_data {

// Registers this area's pages on `registry` under "user_data.<page>".
void registerUserDataRoutes(platform::ui::RouteRegistry& registry);

}  // namespace orvane::user_data
