/*
 * Turns a box of degrees into a grid that answers heights, and tells how finely such a grid is
 * sampled. loadElevationGrid follows the terrain setting: it awaits the tiles of the chosen model
 * and moves them into a shared, constant grid object. localDemLoaders wraps the same downloads one
 * model at a time, with no regard to the setting, so the terrain readings can name a model
 * themselves. A lookup on a finished grid reads only what that grid already holds, so the box must
 * cover the points that will be asked.
 */
#include "geodata/elevation/elevation_grids.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "common/geo/geodesy.h"
#include "geodata/elevation/copernicus_elevation_tiles.h"
#include "geodata/elevation/core/dem_grid_math.h"
#include "geodata/elevation/core/hgt_tile_sampling.h"
#include "geodata/elevation/elevation_sources.h"
#include "geodata/elevation/esri_terrain_grid_loader.h"
#include "geodata/elevation/hgt_tile_loading.h"
#include "geodata/elevation/terrarium_tiles.h"

namespace orvane::geodata {
namespace {

// Half the side of the box: it reaches this far each way, so it spans 0.004 degrees, about 445 m
// from south to north.
constexpr double kGroundBoxDegrees = 0.002;
constexpr int kTerrariumMaxZoom = 13;

}  // namespace

std::optional<double> HgtTileGrid::elevationAt(double latitude, double longitude) const {
  const auto found = tiles_.find(hgtTileGridKey(latitude, longitude));
  // A cell may be missing from the map or be held as a null pointer; both mean no height, and the
  // test must come before the dereference.
  if (found == tiles_.end() || !found->second) return std::nullopt;
  return sampleHgtTile(*found->second, latitude, longitude);
}

QCoro::Task<std::shared_ptr<const DemGrid>> loadElevationGrid(double north, double east, double south, double west,
                                                              GridProgress progress) {
  // Esri Terrain3D is resolved to SRTM90 here as well as in the setter, so its case below only
  // completes the switch.
  switch (resolvePointLookupDemSource(currentTerrainDemSource())) {
    case TerrainDemSource::copernicus: {
      CopernicusDemSource source = co_await fetchElevationTilesForBox(north, east, south, west, std::move(progress));
      co_return std::make_shared<const CopernicusDemGrid>(std::move(source));
    }
    case TerrainDemSource::terrarium: {
      const int zoom = terrainGridZoom(north, east, south, west, kTerrariumMaxZoom);
      std::optional<TerrariumHeightGrid> grid =
          co_await loadTerrariumGrid(zoom, north, east, south, west, std::move(progress));
      // An empty grid stands in for missing tiles because callers such as lookupGroundElevation
      // use the result without a null check.
      if (!grid) co_return std::make_shared<const EmptyDemGrid>();
      co_return std::make_shared<const TerrariumDemGrid>(std::move(*grid));
    }
    case TerrainDemSource::srtm90:
    case TerrainDemSource::esriTerrain3d:
      break;
  }
  HgtTileStore store = co_await downloadElevationCells(north, east, south, west, std::move(progress));
  co_return std::make_shared<const HgtTileStoreGrid>(std::move(store));
}

common::TerrainLoaders localDemLoaders() {
  using GridTask = QCoro::Task<std::shared_ptr<const common::ElevationGrid>>;
  common::TerrainLoaders loaders;
  // These loaders capture nothing and take the box by value: a coroutine reads captures through
  // its lambda object, which could be gone once the coroutine resumes.
  loaders.elevationCells = [](common::GeoBox box) -> GridTask {
    HgtTileStore store = co_await downloadElevationCells(box.north, box.east, box.south, box.west);
    co_return std::make_shared<const HgtTileStoreGrid>(std::move(store));
  };
  loaders.copernicusTiles = [](common::GeoBox box) -> GridTask {
    CopernicusDemSource source = co_await fetchElevationTilesForBox(box.north, box.east, box.south, box.west);
    co_return std::make_shared<const CopernicusDemGrid>(std::move(source));
  };
  loaders.terrariumTiles = [](int zoom, common::GeoBox box) -> GridTask {
    std::optional<TerrariumHeightGrid> grid =
        co_await loadTerrariumGrid(zoom, box.north, box.east, box.south, box.west);
    // Unlike loadElevationGrid, this reports missing data as null, so the caller can tell it from
    // a grid that merely has no height at a point.
    if (!grid) co_return std::shared_ptr<const common::ElevationGrid>{};
    co_return std::make_shared<const TerrariumDemGrid>(std::move(*grid));
  };
  loaders.esriTerrainTiles = [](int zoom, common::GeoBox box) -> GridTask {
    std::optional<EsriTerrainSource> source =
        co_await loadEsriTerrainGrid(zoom, box.north, box.east, box.south, box.west);
    if (!source) co_return std::shared_ptr<const common::ElevationGrid>{};
    co_return std::make_shared<const EsriTerrainDemGrid>(std::move(*source));
  };
  return loaders;
}

QCoro::Task<std::optional<double>> lookupGroundElevation(double latitude, double longitude) {
  const std::shared_ptr<const DemGrid> grid =
      co_await loadElevationGrid(latitude + kGroundBoxDegrees, longitude + kGroundBoxDegrees,
                                 latitude - kGroundBoxDegrees, longitude - kGroundBoxDegrees);
  co_return grid->elevationAt(latitude, longitude);
}

DemTileBounds DemTileBounds::around(const common::GeoPoint& point, double radiusMetres) {
  // The four bearings are walked from the point itself, so the box widens in longitude away from
  // the equator: 1000 m at latitude 60 is about 0.009 degrees north but 0.018 degrees east.
  return {.south = common::destinationPoint(point, radiusMetres, 180).latitude,
          .west = common::destinationPoint(point, radiusMetres, 270).longitude,
          .north = common::destinationPoint(point, radiusMetres, 0).latitude,
          .east = common::destinationPoint(point, radiusMetres, 90).longitude};
}

QCoro::Task<std::shared_ptr<const HgtTileStoreGrid>> DemTileBounds::loadGrid(GridProgress progress) const {
  HgtTileStore store = co_await downloadElevationCells(north, east, south, west, std::move(progress));
  co_return std::make_shared<const HgtTileStoreGrid>(std::move(store));
}

double elevationGridSpacing(const DemGrid& grid) {
  // The equator's length over the 256 samples of a tile row.
  const auto tileSpacing = [](int zoom) { return 40075017.0 / std::ldexp(1.0, zoom) / 256.0; };
  // At zoom 13 this is 40075017 / 8192 / 256, about 19.1 m; each zoom level less doubles it.
  if (const auto* terrarium = dynamic_cast<const TerrariumDemGrid*>(&grid)) return tileSpacing(terrarium->grid().zoom);
  if (const auto* esri = dynamic_cast<const EsriTerrainDemGrid*>(&grid)) return tileSpacing(esri->source().zoom);
  if (const auto* copernicus = dynamic_cast<const CopernicusDemGrid*>(&grid)) {
    // Each overview level halves the resolution: level 0 gives 30.9 m, level 2 gives 123.6 m.
    return 30.9 * std::ldexp(1.0, copernicus->source().level);
  }
  if (const auto* lowered = dynamic_cast<const LoweredElevationGrid*>(&grid)) {
    // Lowering changes heights but not sampling, so the answer comes from the inner grid, through
    // as many layers as there are.
    return lowered->inner() ? elevationGridSpacing(*lowered->inner()) : 92.8;
  }
  return 92.8;
}

}  // namespace orvane::geodata
