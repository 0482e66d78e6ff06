#include "root/startup/install_elevation_services.h"

#include <utility>

#include "common/sky/ports.h"
#include "common/terrain/ports.h"
#include "geodata/elevation/copernicus_elevation_tiles.h"
#include "geodata/elevation/dem_area_analyses.h"
#include "geodata/elevation/elevation_grids.h"
#include "geodata/elevation/esri_terrain_grid_loader.h"
#include "geodata/elevation/elevation_sources.h"
#include "geodata/elevation/hgt_tile_loading.h"
#include "geodata/elevation/hgt_tile_source.h"
#include "geodata/elevation/terrarium_tiles.h"
#include "map/overlays/services/elevation_point_service.h"
#include "map/selection/ports.h"
#include "platform/core/preferences.h"

namespace orvane::root {

void installElevationServicePorts() {
  common::terrainMapPort.fill({
      .requestServiceElevation =
          [](common::GeoPoint point, common::ElevationSource source, std::string requestKind,
             std::optional<std::string> label) {
            return map::requestServiceElevation(point, source, std::move(requestKind), std::move(label),
                                                map::applicationElevationServiceAccess());
          },
  });
  // The terrain follows the viewfinder's DEM choice from the start.
  geodata::setCurrentTerrainDemSource(geodata::terrainDemSourceFromName(
      platform::Preferences::instance().getString(geodata::kTerrainDemSourceKey).value_or("")));
  common::TerrainLoaders loaders =
      common::terrainLoadersPort.filled() ? common::terrainLoadersPort.get() : common::TerrainLoaders{};
  loaders.elevationCells = [](common::GeoBox box) -> QCoro::Task<std::shared_ptr<const common::ElevationGrid>> {
    geodata::HgtTileStore store = co_await geodata::downloadElevationCells(box.north, box.east, box.south, box.west);
    co_return std::make_shared<const geodata::HgtTileStoreGrid>(std::move(store));
  };
  loaders.copernicusTiles = [](common::GeoBox box) -> QCoro::Task<std::shared_ptr<const common::ElevationGrid>> {
    geodata::CopernicusDemSource source =
        co_await geodata::fetchElevationTilesForBox(box.north, box.east, box.south, box.west);
    co_return std::make_shared<const geodata::CopernicusDemGrid>(std::move(source));
  };
  loaders.terrariumTiles = [](int zoom,
                              common::GeoBox box) -> QCoro::Task<std::shared_ptr<const common::ElevationGrid>> {
    std::optional<geodata::TerrariumGrid> grid =
        co_await geodata::loadTerrariumGrid(zoom, box.north, box.east, box.south, box.west);
    if (!grid) co_return std::shared_ptr<const common::ElevationGrid>{};
    co_return std::make_shared<const geodata::TerrariumDemGrid>(std::move(*grid));
  };
  loaders.esriTerrainTiles = [](int zoom,
                                common::GeoBox box) -> QCoro::Task<std::shared_ptr<const common::ElevationGrid>> {
    std::optional<geodata::EsriTerrainSource> source =
        co_await geodata::loadEsriTerrainGrid(zoom, box.north, box.east, box.south, box.west);
    if (!source) co_return std::shared_ptr<const common::ElevationGrid>{};
    co_return std::make_shared<const geodata::EsriTerrainDemGrid>(std::move(*source));
  };
  common::terrainLoadersPort.fill(std::move(loaders));
  common::sky::skyGeodataPort.fill({
      .loadElevationGrid = [](common::GeoBox box) {
        return geodata::loadElevationGrid(box.north, box.east, box.south, box.west);
      },
  });
  common::sightLineElevationAccessPort.fill({
      .hasElevationTile = &geodata::hasElevationTile,
      .sampleColours = &geodata::lineOfSightColours,
  });
  map::SelectionPanelServicesPort panels = map::selectionPanelServicesPort.get();
  panels.lookupElevation = geodata::lookupElevation;
  map::selectionPanelServicesPort.fill(std::move(panels));
}

}  // namespace orvane::root
