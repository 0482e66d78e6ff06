#pragma once

namespace orvane::platform::ui {
class RouteRegistry;
}  // namespace orvane::platform::ui

namespace orvane::aerospace {

// Registers the aerospace area with the application: the front page's
// satellite and station card pages, and the ports of lower levels and of
// this area that the area's own services fill. Start-up calls it once; the
// edges to areas it may not include are the composition root's.
void registerAerospaceModule();

// The area's pages by name, for the application's navigator.
void registerAerospaceAreaRoutes(platform::ui::RouteRegistry& registry);

}  // namespace orvane::aerospace
