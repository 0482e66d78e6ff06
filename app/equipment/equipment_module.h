#pragma once

namespace orvane::platform::ui {
class RouteRegistry;
}  // namespace orvane::platform::ui

namespace orvane::equipment {

// Registers the equipment area with the application: the Go To chooser's
// target catalogue. Start-up calls it once.
void registerEquipmentModule();

// The area's pages by name, for the application's navigator.
void registerEquipmentAreaRoutes(platform::ui::RouteRegistry& registry);

}  // namespace orvane::equipment
