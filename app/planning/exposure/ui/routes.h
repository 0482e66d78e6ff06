#pragma once

namespace orvane::platform::ui {
class RouteRegistry;
}  // namespace orvane::platform::ui

namespace orvane::planning {

// Registers the exposure tools' pages and sheets on `registry`.
void registerExposureRoutes(platform::ui::RouteRegistry& registry);

}  // namespace orvane::planning
