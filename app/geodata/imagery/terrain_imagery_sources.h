#pragma once

#include <optional>

#include "geodata/imagery/core/terrain_imagery.h"

namespace orvane::geodata {

// The descriptor of a source, built fresh: its table row and a URL builder
// that asks the tile address port for each tile.
TerrainImagery terrainImageryFor(ViewfinderSatelliteSource source);

// The other Google descriptor for a Google one (the fallback of a mosaic's
// second pass); none for every other source.
std::optional<TerrainImagery> fallbackTerrainImagery(const TerrainImagery& imagery);

}  // namespace orvane::geodata
