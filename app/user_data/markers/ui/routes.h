#pragma once

#include "user_data/markers/marker_routes.h"

namespace orvane::platform::ui {
class RouteRegistry;
}  // namespace orvane::platform::ui

namespace orvane::user_data {

void registerMarkerRoutes(platform::ui::RouteRegistry& registry);

}  // namespace orvane::user_data
