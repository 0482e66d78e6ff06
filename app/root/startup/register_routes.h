#pragma once

namespace orvane::platform::ui {
class RouteRegistry;
}  // namespace orvane::platform::ui

namespace orvane::root {

// Registers every area's pages by name ("<area>.<page>") on the root
// navigator's registry, so that any feature can open them with pushNamed.
void registerRoutes(platform::ui::RouteRegistry& registry);

}  // namespace orvane::root
