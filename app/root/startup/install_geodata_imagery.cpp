#include "root/startup/install_geodata_imagery.h"

#include <optional>
#include <string>

#include "geodata/imagery/ports.h"
#include "map/engines/core/tile_source_catalogue.h"
#include "map/engines/core/tile_urls.h"
#include "map/engines/tile_catalogue_settings.h"

namespace orvane::root {
namespace {

using geodata::ViewfinderSatelliteSource;

// The catalogue's source of an imagery source, read afresh so that hosts and
// keys changed since take effect. Labels are never drawn on imagery, so the
// language is "en".
std::optional<map::TileSourceDefinition> catalogueSourceOf(ViewfinderSatelliteSource source) {
  map::TileCatalogueInputs inputs = map::currentTileCatalogueInputs();
  inputs.language = "en";
  switch (source) {
    case ViewfinderSatelliteSource::googleOfficial:
      inputs.googleTileHost = map::GoogleTileHost::official;
      return map::googleImageryTileSource(inputs);
    case ViewfinderSatelliteSource::googleChina:
      inputs.googleTileHost = map::GoogleTileHost::china;
      return map::googleImageryTileSource(inputs);
    case ViewfinderSatelliteSource::amapSatellite:
      return map::staticTileSourceFor(map::HomeMapStyle::amapSatellite, inputs);
    case ViewfinderSatelliteSource::tencentSatellite:
      return map::staticTileSourceFor(map::HomeMapStyle::tencentSatellite, inputs);
    case ViewfinderSatelliteSource::tiandituSatellite:
      return map::staticTileSourceFor(map::HomeMapStyle::tiandituSatellite, inputs);
    case ViewfinderSatelliteSource::geovisSatellite:
      return map::staticTileSourceFor(map::HomeMapStyle::geovisSatellite, inputs);
  }
  return std::nullopt;
}

}  // namespace

void installGeodataImageryPorts() {
  geodata::imageryTileAddressPort.fill({.tileUrl = [](ViewfinderSatelliteSource source, int x, int y, int z) {
    const auto definition = catalogueSourceOf(source);
    // A source without its host (or without the user's key) cannot be asked.
    if (!definition || !map::namesTileHost(definition->urlTemplate)) return std::string();
    return map::expandTileUrl(*definition, x, y, z);
  }});
}

}  // namespace orvane::root
