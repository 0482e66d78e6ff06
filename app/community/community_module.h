#pragma once

namespace orvane::platform::ui {
class RouteRegistry;
}  // namespace orvane::platform::ui

namespace orvane::community {

// Registers the community area with the application: the feedback composer
// where the cards' report links, the camera report and the menus open it,
// the feedback page, the current plan that feedback reads, the reply
// tracker's watch, and the push kinds' switches of the notification
// settings. Start-up calls it once; the edges to areas it may not include
// are the composition root's.
void registerCommunityModule();

// The area's pages by name, for the application's navigator.
void registerCommunityAreaRoutes(platform::ui::RouteRegistry& registry);

}  // namespace orvane::community
