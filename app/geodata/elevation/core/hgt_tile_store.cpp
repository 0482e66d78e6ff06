#include "geodata/elevation/core/hgt_tile_store.h"

#include <cmath>

#include "geodata/elevation/core/hgt_tile_sampling.h"

namespace orvane::geodata {

std::optional<double> hgtElevationAt(const HgtTileStore& store, double latitude, double longitude) {
  if (!std::isfinite(latitude) || !std::isfinite(longitude) || std::abs(latitude) > 90 || std::abs(longitude) > 360) {
    return std::nullopt;
  }
  const int south = static_cast<int>(std::floor(latitude));
  const int west = static_cast<int>(std::floor(longitude));
  const auto found = store.tiles.find(formatHgtTileName(south, west));
  if (found == store.tiles.end() || !found->second) return std::nullopt;
  return sampleHgtTile(*found->second, latitude, longitude);
}

DemVersionDescriptor hgtVersionDescriptor(const HgtTileStore& store) {
  DemVersionDescriptor version;
  version.descriptor.push_back("hgt-v1");
  // std::map keeps the names sorted.
  for (const auto& [name, tile] : store.tiles) {
    if (!tile) {
      version.descriptor.push_back({name, nullptr, nullptr, nullptr});
      continue;
    }
    version.descriptor.push_back({name, tile->latitude, tile->longitude, tile->intervals});
    version.dataArrays.push_back(std::as_bytes(std::span(tile->samples)));
  }
  return version;
}

}  // namespace orvane::geodata
