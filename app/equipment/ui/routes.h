#pragma once

namespace orvane::platform::ui {
class RouteRegistry;
}

namespace orvane::equipment {

// "MountPage": the mount controls page for the active mount session.
void registerEquipmentRoutes(platform::ui::RouteRegistry& registry);

}  // namespace orvane::equipment
