#include "geodata/imagery/terrain_imagery_sources.h"

#include <string>

#include "geodata/imagery/ports.h"

namespace orvane::geodata {

TerrainImagery terrainImageryFor(ViewfinderSatelliteSource source) {
  return makeTerrainImagery(source, [source](int x, int y, int z) -> std::string {
    // Read at every tile, so a key or host set later takes effect at once.
    const auto& tileUrl = imageryTileAddressPort.get().tileUrl;
    return tileUrl ? tileUrl(source, x, y, z) : std::string();
  });
}

std::optional<TerrainImagery> fallbackTerrainImagery(const TerrainImagery& imagery) {
  const auto other = fallbackSatelliteSource(imagery.source);
  if (!other) return std::nullopt;
  return terrainImageryFor(*other);
}

}  // namespace orvane::geodata
