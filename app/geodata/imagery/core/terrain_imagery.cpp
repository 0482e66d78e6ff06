/*
 * Turns points and boxes in degrees into Web Mercator tile coordinates, tile ranges and mosaic
 * cells, and holds the fixed settings of each satellite source. Ranges and zoom choices go through
 * computeTileForPoint, which applies the source's datum, so the same box can cover different tiles
 * in different sources. For a mosaic, mosaicTileRange first lowers the zoom until the range is
 * small enough, then mosaicTileJobs lists the cells, wrapping columns but not rows.
 */
#include "geodata/imagery/core/terrain_imagery.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "common/geo/china_datums.h"

namespace orvane::geodata {

using common::HomeMapTileCoordinateSystem;
using Sat = ViewfinderSatelliteSource;

ImageryTilePoint TerrainImagery::computeTileForPoint(int zoom, double latitude, double longitude) const {
  // The shift has to come before the projection, since these sources index their tiles by shifted
  // coordinates; without it the picture would lie beside the terrain it belongs to.
  if (datum == HomeMapTileCoordinateSystem::gcj) {
    const common::GeoPoint moved = common::wgs84ToGcj02({latitude, longitude});
    latitude = moved.latitude;
    longitude = moved.longitude;
  }
  // Above zoom 63 the tile count does not fit; such zooms give tile 0.
  const double n = zoom >= 0 && zoom <= 63 ? std::ldexp(1.0, zoom) : 0.0;
  const double phi = latitude * std::numbers::pi / 180;
  const double x = (longitude + 180) / 360 * n;
  // Latitude 0 gives log(1) = 0 and so row n / 2, and rows grow southward. At zoom 1 the unshifted
  // point (0, 0) gives x = 1, y = 1, the corner where the four tiles meet.
  const double y = (1 - std::log(std::tan(phi) + 1 / std::cos(phi)) / std::numbers::pi) / 2 * n;
  return {x, y};
}

std::string satelliteSourceName(ViewfinderSatelliteSource source) {
  switch (source) {
    case Sat::googleOfficial: return "googleOfficial";
    case Sat::googleChina: return "googleChina";
    case Sat::amapSatellite: return "amapSatellite";
    case Sat::tencentSatellite: return "tencentSatellite";
    case Sat::tiandituSatellite: return "tiandituSatellite";
    case Sat::geovisSatellite: return "geovisSatellite";
  }
  return "googleOfficial";
}

TerrainImagery makeTerrainImagery(ViewfinderSatelliteSource source,
                                  std::function<std::string(int x, int y, int z)> urlBuilder) {
  using namespace std::chrono_literals;
  // A source value outside the enumerators matches no case below and keeps the struct's defaults,
  // with an empty cacheId.
  TerrainImagery imagery;
  imagery.source = source;
  imagery.name = satelliteSourceName(source);
  imagery.urlBuilder = std::move(urlBuilder);
  const auto set = [&](HomeMapTileCoordinateSystem datum, int maxZoom, const char* cacheId,
                       std::chrono::milliseconds timeout) {
    imagery.datum = datum;
    imagery.maxZoom = maxZoom;
    imagery.cacheId = cacheId;
    imagery.timeout = timeout;
  };
  const auto gcj = HomeMapTileCoordinateSystem::gcj;
  const auto wgs = HomeMapTileCoordinateSystem::wgs;
  switch (source) {
    case Sat::googleOfficial:
    case Sat::googleChina: set(gcj, 22, "googleSatelliteImagery", 20s); break;
    case Sat::amapSatellite: set(gcj, 20, "amapSatelliteImagery", 8s); break;
    case Sat::tencentSatellite: set(gcj, 18, "tencentSatelliteImagery", 8s); break;
    case Sat::tiandituSatellite: set(wgs, 18, "tiandituSatelliteImagery", 20s); break;
    case Sat::geovisSatellite: set(wgs, 18, "geovisSatelliteImagery", 20s); break;
  }
  return imagery;
}

std::optional<ViewfinderSatelliteSource> fallbackSatelliteSource(ViewfinderSatelliteSource source) {
  if (source == Sat::googleOfficial) return Sat::googleChina;
  if (source == Sat::googleChina) return Sat::googleOfficial;
  return std::nullopt;
}

ImageryTileRange tileRangeAt(const TerrainImagery& imagery, int zoom, double north, double east, double south,
                             double west) {
  // A pole itself lies infinitely far north or south in Web Mercator; just
  // short of it the rows stay finite (and outside the world).
  constexpr double kPoleLimit = 89.9999;
  const ImageryTilePoint sw = imagery.computeTileForPoint(zoom, std::clamp(south, -kPoleLimit, kPoleLimit), west);
  const ImageryTilePoint ne = imagery.computeTileForPoint(zoom, std::clamp(north, -kPoleLimit, kPoleLimit), east);
  // Poles and non-finite inputs give infinite rows; keep the floors finite.
  const auto whole = [](double value) {
    constexpr double kLimit = 1e15;
    // NaN passes through std::clamp unchanged, and converting it to an integer is undefined, so it
    // is caught first.
    if (std::isnan(value)) return 0LL;
    return static_cast<long long>(std::floor(std::clamp(value, -kLimit, kLimit)));
  };
  ImageryTileRange range;
  range.zoom = zoom;
  // Rows grow southward, so the northern corner normally has the smaller y; min and max keep x0 <=
  // x1 and y0 <= y1 whichever way the corners lie.
  range.x0 = whole(std::min(sw.x, ne.x));
  range.x1 = whole(std::max(sw.x, ne.x));
  range.y0 = whole(std::min(sw.y, ne.y));
  range.y1 = whole(std::max(sw.y, ne.y));
  return range;
}

int chooseImageryZoom(const TerrainImagery& imagery, double north, double east, double south, double west) {
  for (int z = std::min(imagery.maxZoom, 16); z > 8; --z) {
    const ImageryTilePoint sw = imagery.computeTileForPoint(z, south, west);
    const ImageryTilePoint ne = imagery.computeTileForPoint(z, north, east);
    const double dx = std::floor(std::abs(sw.x - ne.x));
    const double dy = std::floor(std::abs(sw.y - ne.y));
    // With 3 tiles across and 2 down this is 5 x 4 = 20 and the zoom is taken; with 3 and 3 it is
    // 25 and the next lower zoom is tried.
    if ((dx + 2) * (dy + 2) < 21) return z;
  }
  return 8;
}

ImageryTileRange mosaicTileRange(const TerrainImagery& imagery, int requestedZoom, double north, double east,
                                 double south, double west) {
  int zoom = std::min(requestedZoom, imagery.maxZoom);
  ImageryTileRange range = tileRangeAt(imagery, zoom, north, east, south, west);
  // Both ends count, so a difference of 15 is already 16 tiles. Each step halves the span: about
  // 40 at zoom 12 becomes 20 at 11 and 10 at 10, where the loop stops.
  while (zoom >= 1 && (range.x1 - range.x0 >= 16 || range.y1 - range.y0 >= 16)) {
    --zoom;
    range = tileRangeAt(imagery, zoom, north, east, south, west);
  }
  return range;
}

std::vector<MosaicTileJob> mosaicTileJobs(const ImageryTileRange& range) {
  // The clamp keeps the shift defined for a 64-bit signed value; a negative count or one of 64 and
  // more would not be.
  const long long n = 1LL << std::clamp(range.zoom, 0, 62);
  std::vector<MosaicTileJob> jobs;
  const long long columns = range.columns();
  const long long rows = range.rows();
  // Memory is taken for the whole range at once, so callers must bound the range first, as
  // buildPatch does.
  jobs.reserve(static_cast<std::size_t>(std::max(0LL, columns * rows)));
  for (long long column = 0; column < columns; ++column) {
    for (long long row = 0; row < rows; ++row) {
      MosaicTileJob job;
      job.column = static_cast<int>(column);
      job.row = static_cast<int>(row);
      job.y = range.y0 + row;
      // The remainder keeps the sign of its left side, hence the added n: at zoom 3, column -1
      // becomes 7 and column 8 becomes 0. A row outside the world keeps x empty, yet its cell is
      // still listed.
      if (job.y >= 0 && job.y < n) job.x = (((range.x0 + column) % n) + n) % n;
      jobs.push_back(job);
    }
  }
  return jobs;
}

}  // namespace orvane::geodata
