#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/geo/map_datum.h"
#include "geodata/imagery/core/satellite_imagery_source.h"

namespace orvane::geodata {

// Fractional Web-Mercator tile coordinates: the integer part is the tile
// index, the fraction the position inside the 256-pixel tile.
struct ImageryTilePoint {
  double x = 0;
  double y = 0;
};

// One imagery source as the terrain texturing works from it. Tiles are 256 x
// 256 pixels in the XYZ scheme (x eastward, y southward, 2^z per axis).
// Immutable once built; the URL builder reads the user's key anew for every
// URL, so a key entered later takes effect on the next tile.
struct TerrainImagery {
  ViewfinderSatelliteSource source = ViewfinderSatelliteSource::googleOfficial;
  int maxZoom = 22;
  common::HomeMapTileCoordinateSystem datum = common::HomeMapTileCoordinateSystem::wgs;
  // The source's member name ("googleOfficial").
  std::string name;
  // Names the source's tile cache; both Google sources share one.
  std::string cacheId;
  // The URL of tile (x, y, z); "" when the source cannot be reached here.
  std::function<std::string(int x, int y, int z)> urlBuilder;
  // Time allowed for one tile download.
  std::chrono::milliseconds timeout{20000};

  // The tile coordinates (not floored) of a WGS-84 point (degrees) at the
  // zoom, moved to GCJ-02 first when the source's tiles use that datum.
  ImageryTilePoint computeTileForPoint(int zoom, double latitude, double longitude) const;
};

// The descriptor of a source from its table row, with the given URL builder.
TerrainImagery makeTerrainImagery(ViewfinderSatelliteSource source,
                                  std::function<std::string(int x, int y, int z)> urlBuilder);

// The enum member name of a source ("tiandituSatellite").
std::string satelliteSourceName(ViewfinderSatelliteSource source);

// The other Google source for a Google source; none for every other one.
std::optional<ViewfinderSatelliteSource> fallbackSatelliteSource(ViewfinderSatelliteSource source);

// The zoom for a box in degrees: from min(maxZoom, 16) down to 9, the first
// level at which (whole tiles across + 2) x (whole tiles down + 2) < 21;
// else 8.
int chooseImageryZoom(const TerrainImagery& imagery, double north, double east, double south, double west);

// The whole tiles a box covers at a zoom: the floors of the smaller and the
// larger tile coordinates of its south-west and north-east corners.
struct ImageryTileRange {
  int zoom = 0;
  long long x0 = 0;
  long long x1 = 0;
  long long y0 = 0;
  long long y1 = 0;
  long long columns() const { return x1 - x0 + 1; }
  long long rows() const { return y1 - y0 + 1; }
};
ImageryTileRange tileRangeAt(const TerrainImagery& imagery, int zoom, double north, double east, double south,
                             double west);

// The range of a mosaic: from min(requested zoom, maxZoom), one level lower
// while the range spans 16 or more tiles either way and the zoom is 1 or more
// (so at most 16 x 16 tiles above zoom 0).
ImageryTileRange mosaicTileRange(const TerrainImagery& imagery, int requestedZoom, double north, double east,
                                 double south, double west);

// One cell of a mosaic: its column and row, the wrapped tile column (none for
// a row outside the world, which is never fetched) and the tile row.
struct MosaicTileJob {
  int column = 0;
  int row = 0;
  std::optional<long long> x;
  long long y = 0;
};

// The cells of a range, column-major (all rows of column 0 first); columns
// wrap around the antimeridian into 0 .. 2^zoom - 1.
std::vector<MosaicTileJob> mosaicTileJobs(const ImageryTileRange& range);

}  // namespace orvane::geodata
