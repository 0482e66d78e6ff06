/*
 * Connects this area's elevation functions to the ports through which the terrain, sky and
 * sight-line code ask for heights and colours. The stored DEM choice is set before the terrain
 * port is filled, and a missing preference is passed to the name lookup as an empty name.
 */
#include "geodata/geodata_module.h"

#include "common/sky/ports.h"
#include "common/terrain/ports.h"
#include "geodata/elevation/core/elevation_source_order.h"
#include "geodata/elevation/dem_area_analyses.h"
#include "geodata/elevation/elevation_grids.h"
#include "geodata/elevation/elevation_sources.h"
#include "geodata/elevation/hgt_tile_source.h"
#include "geodata/ui/routes.h"
#include "platform/core/preferences.h"

namespace orvane::geodata {

void registerGeodataAreaRoutes(platform::ui::RouteRegistry& registry) {
  geodata::registerGeodataRoutes(registry);
}

void registerGeodataModule() {
  // The terrain follows the viewfinder's DEM choice from the start.
  setCurrentTerrainDemSource(
      terrainDemSourceFromName(platform::Preferences::instance().getString(kTerrainDemSourceKey).value_or("")));
  common::terrainLoadersPort.fill(localDemLoaders());
  // The lambda only unpacks the box, in the order north, east, south, west that loadElevationGrid
  // takes.
  common::sky::skyGeodataPort.fill({
      .loadElevationGrid = [](common::GeoBox box) { return loadElevationGrid(box.north, box.east, box.south, box.west); },
  });
  common::sightLineElevationAccessPort.fill({
      .hasElevationTile = &hasElevationTile,
      .sampleColours = &lineOfSightColours,
  });
}

}  // namespace orvane::geodata
