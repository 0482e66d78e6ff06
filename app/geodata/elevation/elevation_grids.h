#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "common/geo/geo_point.h"
#include "common/terrain/ports.h"
#include "geodata/elevation/core/copernicus_dem_source.h"
#include "geodata/elevation/core/esri_terrain_layout.h"
#include "geodata/elevation/core/hgt_tile_store.h"
#include "geodata/elevation/core/terrarium_grid.h"
#include "geodata/elevation/dem_grid.h"

namespace orvane::geodata {

// Called with the tiles done and the total while a grid loads.
using GridProgress = std::function<void(int done, int total)>;

// The SRTM90 tiles of a box as a grid, versioned "hgt-v1".
class HgtTileStoreGrid : public DigestedDemGrid {
 public:
  explicit HgtTileStoreGrid(HgtTileStore store) : store_(std::move(store)) {}
  std::optional<double> elevationAt(double latitude, double longitude) const override {
    return hgtElevationAt(store_, latitude, longitude);
  }
  DemVersionDescriptor versionInputs() const override { return hgtVersionDescriptor(store_); }
  const HgtTileStore& store() const { return store_; }

 private:
  HgtTileStore store_;
};

// The Copernicus windows of a box as a grid, versioned "copernicus-v1".
class CopernicusDemGrid : public DigestedDemGrid {
 public:
  explicit CopernicusDemGrid(CopernicusDemSource source) : source_(std::move(source)) {}
  std::optional<double> elevationAt(double latitude, double longitude) const override {
    return copernicusElevationAt(source_, latitude, longitude);
  }
  DemVersionDescriptor versionInputs() const override { return copernicusVersionDescriptor(source_); }
  const CopernicusDemSource& source() const { return source_; }

 private:
  CopernicusDemSource source_;
};

// The stitched Terrain3D tiles of a box as a grid, versioned "esri-v1".
class EsriTerrainDemGrid : public DigestedDemGrid {
 public:
  explicit EsriTerrainDemGrid(EsriTerrainSource source) : source_(std::move(source)) {}
  std::optional<double> elevationAt(double latitude, double longitude) const override {
    return esriTerrainElevationAt(source_, latitude, longitude);
  }
  DemVersionDescriptor versionInputs() const override { return esriTerrainVersionDescriptor(source_); }
  const EsriTerrainSource& source() const { return source_; }

 private:
  EsriTerrainSource source_;
};

// The Terrarium tiles of a box as a grid, versioned "terrarium-v1".
class TerrariumDemGrid : public DigestedDemGrid {
 public:
  explicit TerrariumDemGrid(TerrariumHeightGrid grid) : grid_(std::move(grid)) {}
  std::optional<double> elevationAt(double latitude, double longitude) const override {
    return sampleTerrariumHeight(grid_, latitude, longitude);
  }
  DemVersionDescriptor versionInputs() const override { return terrariumVersionDescriptor(grid_); }
  const TerrariumHeightGrid& grid() const { return grid_; }

 private:
  TerrariumHeightGrid grid_;
};

// HGT tiles by the key of their cell (hgtTileGridKey); not versioned.
class HgtTileGrid : public DemGrid {
 public:
  explicit HgtTileGrid(std::map<int, std::shared_ptr<const HgtTile>> tiles) : tiles_(std::move(tiles)) {}
  std::optional<double> elevationAt(double latitude, double longitude) const override;

 private:
  std::map<int, std::shared_ptr<const HgtTile>> tiles_;
};

// Metres between a grid's samples on the ground: a Terrarium or Terrain3D
// tile grid at zoom z 40075017 / 2^z / 256, a Copernicus grid at overview
// level L 30.9 × 2^L, a lowered grid its inner grid's, any other (the SRTM90
// cells) 92.8.
double elevationGridSpacing(const DemGrid& grid);

// The grid of a box (degrees) from the local model of the terrain setting
// (Esri Terrain3D read as SRTM90): SRTM90 cells, Copernicus tiles at the
// overview of the span, or Terrarium tiles at a zoom of 10..13 from the span.
// Never nothing: a source without data gives a grid without heights.
QCoro::Task<std::shared_ptr<const DemGrid>> loadElevationGrid(double north, double east, double south, double west,
                                                              GridProgress progress = {});

// The loaders of the four local models as the terrain readings ask them:
// SRTM90 cells, Copernicus windows, Terrarium and Terrain3D tiles at a zoom;
// a model without data answers null.
common::TerrainLoaders localDemLoaders();

// The ground height at a point from a grid of 0.002 degrees around it.
QCoro::Task<std::optional<double>> lookupGroundElevation(double latitude, double longitude);

// A box around a point, degrees: the latitudes reached north and south and
// the longitudes reached east and west along the ellipsoid.
struct DemTileBounds {
  double south = 0;
  double west = 0;
  double north = 0;
  double east = 0;

  static DemTileBounds around(const common::GeoPoint& point, double radiusMetres);

  // The SRTM90 cells of the box, whatever the terrain setting.
  QCoro::Task<std::shared_ptr<const HgtTileStoreGrid>> loadGrid(GridProgress progress = {}) const;
};

}  // namespace orvane::geodata
