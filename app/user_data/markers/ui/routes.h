#pragma once

namespace orvane::platform::ui {
class RouteRegistry;
}  // namespace orvane::platform::ui

namespace orvane::user_data {

// The marker bulk editor, with the arguments {"sids": [marker sid, ...]}.
inline constexpr const char* kMarkerBulkEditRoute = "root.marker_bulk_edit";

void registerMarkerRoutes(platform::ui::RouteRegistry& registry);

}  // namespace orvane::user_data
