#pragma once

namespace orvane::platform::ui {
class RouteRegistry;
}  // namespace orvane::platform::ui

namespace orvane::community {

// The staff queue of submitted 3D models (no arguments).
inline constexpr const char* kModelReviewRoute = "ModelReviewPage";
// The user's own submitted models; {"markerId": text} expands that marker's row.
inline constexpr const char* kModelSubmissionsRoute = "ModelSubmissionsPage";

void registerModelReviewRoutes(platform::ui::RouteRegistry& registry);

// "CommunityPage": the community board, from the home menu and the Help menu.
void registerCommunityRoutes(platform::ui::RouteRegistry& registry);

}  // namespace orvane::community
