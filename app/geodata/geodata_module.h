#pragma once

namespace orvane::platform::ui {
class RouteRegistry;
}  // namespace orvane::platform::ui

namespace orvane::geodata {

// Registers the geodata area with the application: the local elevation
// models behind the terrain lookups, the sky's elevation grid and the sight
// line's tiles and colours, and the DEM choice the terrain follows. Start-up
// calls it once, before the map's module.
void registerGeodataModule();

// The area's pages by name, for the application's navigator.
void registerGeodataAreaRoutes(platform::ui::RouteRegistry& registry);

}  // namespace orvane::geodata
