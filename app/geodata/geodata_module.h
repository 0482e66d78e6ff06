#pragma once

namespace orvane::geodata {

// Registers the geodata area with the application: the local elevation
// models behind the terrain lookups, the sky's elevation grid and the sight
// line's tiles and colours, and the DEM choice the terrain follows. Start-up
// calls it once, before the map's module.
void registerGeodataModule();

}  // namespace orvane::geodata
