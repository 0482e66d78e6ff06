/*
 * Fills the terrain, sky, sight-line and selection ports with the elevation functions of the
 * geodata and map areas. The stored DEM choice is applied before the local loaders are fetched and
 * handed out. Ports that hold other entries too are copied, changed and filled again, so those
 * entries survive.
 */
#include "root/startup/install_elevation_services.h"

#include <utility>

#include "common/sky/ports.h"
#include "common/terrain/ports.h"
#include "geodata/elevation/dem_area_analyses.h"
#include "geodata/elevation/elevation_grids.h"
#include "geodata/elevation/elevation_sources.h"
#include "geodata/elevation/hgt_tile_source.h"
#include "map/overlays/services/elevation_point_service.h"
#include "map/selection/ports.h"
#include "platform/core/preferences.h"

namespace orvane::root {

void installElevationServicePorts() {
  common::terrainMapPort.fill({
      .requestServiceElevation =
          [](common::GeoPoint point, common::ElevationSource source, std::string requestKind,
             std::optional<std::string> label) {
            // The service access is asked for at each request, not captured once at start-up.
            return map::requestServiceElevation(point, source, std::move(requestKind), std::move(label),
                                                map::applicationElevationServiceAccess());
          },
  });
  // The terrain follows the viewfinder's DEM choice from the start.
  geodata::setCurrentTerrainDemSource(geodata::terrainDemSourceFromName(
      platform::Preferences::instance().getString(geodata::kTerrainDemSourceKey).value_or("")));
  // An unfilled port starts from an empty set. From a filled one, every loader except the four
  // replaced below is carried over.
  common::TerrainLoaders loaders =
      common::terrainLoadersPort.filled() ? common::terrainLoadersPort.get() : common::TerrainLoaders{};
  const common::TerrainLoaders models = geodata::localDemLoaders();
  loaders.elevationCells = models.elevationCells;
  loaders.copernicusTiles = models.copernicusTiles;
  loaders.terrariumTiles = models.terrariumTiles;
  loaders.esriTerrainTiles = models.esriTerrainTiles;
  common::terrainLoadersPort.fill(std::move(loaders));
  common::sky::skyGeodataPort.fill({
      .loadElevationGrid = [](common::GeoBox box) {
        // The loader takes the edges one by one, in the order north, east, south, west; swapping
        // two would still compile.
        return geodata::loadElevationGrid(box.north, box.east, box.south, box.west);
      },
  });
  common::sightLineElevationAccessPort.fill({
      .hasElevationTile = &geodata::hasElevationTile,
      .sampleColours = &geodata::lineOfSightColours,
  });
  // Only the elevation lookup is replaced; the panels' other services go back as they were read.
  map::SelectionPanelServicesPort panels = map::selectionPanelServicesPort.get();
  panels.lookupElevation = geodata::lookupElevation;
  map::selectionPanelServicesPort.fill(std::move(panels));
}

}  // namespace orvane::root
