#pragma once

namespace orvane::platform::ui {
class RouteRegistry;
}  // namespace orvane::platform::ui

namespace orvane::user_data {

// Registers the user data area with the application: the account, the sync
// service's hooks, the plan records and their photo codec, the reminders,
// the plan lists' shell actions, the landmark plans' thumbnails and the 3D
// tiles' ground, filling the ports of lower
// levels and of this area that the area's own services answer. Start-up
// calls it once, before the other areas; the edges to areas it may not
// include are the composition root's.
void registerUserDataModule();

// The area's pages by name, for the application's navigator.
void registerUserDataAreaRoutes(platform::ui::RouteRegistry& registry);

}  // namespace orvane::user_data
