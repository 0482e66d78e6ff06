/*
 * Builds the job of one map pack and decides the order in which its tiles are fetched.
 * newOfflinePackJob derives the pack's box, top zoom and name, lists the tiles under the pack tile
 * and passes them to orderTilesFromCentre. That function gives each tile a ring and an angle
 * around the centre and sorts with compareOfflineTileJobs. packTilesInBox uses the same ordering
 * for the packs themselves. The conversions between degrees and tiles at the top serve both paths,
 * and no state is kept between calls.
 */
#include "map/engines/core/offline_pack_job.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <set>
#include <utility>

namespace orvane::map {
namespace {

// Clamps as a double before the cast, since an out-of-range conversion to int is undefined.
// Longitude 180 gives 2^z and so ends in the last column.
int clampIndex(double value, int z) {
  const int last = (1 << z) - 1;
  if (!std::isfinite(value)) return value > 0 ? last : 0;
  return static_cast<int>(std::clamp(std::floor(value), 0.0, static_cast<double>(last)));
}

double latitudeOfRow(double row, int z) {
  const double n = std::ldexp(1.0, z);
  return std::atan(std::sinh(std::numbers::pi * (1.0 - 2.0 * row / n))) * 180.0 / std::numbers::pi;
}

double longitudeOfColumn(double column, int z) { return column / std::ldexp(1.0, z) * 360.0 - 180.0; }

}  // namespace

int OfflinePackJob::topZoom() const {
  return std::min(geodata::offlineMapLevel(level).highestZoom, source.source.maxZoom);
}

common::TileKey tileAt(double latitude, double longitude, int z) {
  const double lat = std::clamp(latitude, -85.05112878, 85.05112878) * std::numbers::pi / 180.0;
  const double lng = std::clamp(longitude, -180.0, 180.0);
  const double n = std::ldexp(1.0, z);
  const double x = (lng + 180.0) / 360.0 * n;
  const double y = (1.0 - std::asinh(std::tan(lat)) / std::numbers::pi) / 2.0 * n;
  return {clampIndex(x, z), clampIndex(y, z), z};
}

common::GeoBox tileRangeBox(int x1, int x2, int y1, int y2, int z) {
  // A tile's south and east edges are the north and west edges of the next one, hence the + 1.
  // Tile (64, 64) at zoom 7 runs from longitude 0 to 2.8125 and southwards from latitude 0.
  return {.south = latitudeOfRow(y2 + 1.0, z),
          .west = longitudeOfColumn(x1, z),
          .north = latitudeOfRow(y1, z),
          .east = longitudeOfColumn(x2 + 1.0, z)};
}

// The middle in degrees, not in Mercator rows, so on a tall box away from the equator it lies off
// the middle row.
common::GeoPoint boxCentre(const common::GeoBox& box) {
  return {(box.north + box.south) / 2.0, (box.west + box.east) / 2.0};
}

std::vector<common::TileKey> tilesInBox(const common::GeoBox& box, int z) {
  const common::TileKey a = tileAt(box.north, box.west, z);
  const common::TileKey b = tileAt(box.south, box.east, z);
  std::vector<common::TileKey> tiles;
  // The min and max let the corners come in either order, so a box with north and south swapped
  // gives the same tiles.
  for (int x = std::min(a.x, b.x); x <= std::max(a.x, b.x); ++x) {
    for (int y = std::min(a.y, b.y); y <= std::max(a.y, b.y); ++y) tiles.push_back({x, y, z});
  }
  return tiles;
}

std::vector<common::TileKey> uniqueTilesOfPoints(const std::vector<common::GeoPoint>& points, int z) {
  std::vector<common::TileKey> tiles;
  // Column and row are enough as a key because all the points share one zoom.
  std::set<std::pair<int, int>> seen;
  for (const common::GeoPoint& point : points) {
    const common::TileKey tile = tileAt(point.latitude, point.longitude, z);
    if (seen.insert({tile.x, tile.y}).second) tiles.push_back(tile);
  }
  return tiles;
}

int compareOfflineTileJobs(const OfflineTileJob& a, const OfflineTileJob& b) {
  // Gives -1, 0 or 1; a nonzero result settles the comparison in the chain below, and 0 passes on
  // to the next key.
  const auto order = [](auto left, auto right) { return left < right ? -1 : (right < left ? 1 : 0); };
  if (const int c = order(a.tile.zoom, b.tile.zoom)) return c;
  if (const int c = order(a.ring, b.ring)) return c;
  if (const int c = order(a.angle, b.angle)) return c;
  if (const int c = order(a.tile.x, b.tile.x)) return c;
  return order(a.tile.y, b.tile.y);
}

std::vector<common::TileKey> orderTilesFromCentre(const std::vector<common::TileKey>& tiles,
                                                  const common::GeoPoint& centre) {
  if (tiles.size() < 2) return tiles;
  // The centre is projected once per zoom rather than once per tile: an unclipped job has 5461
  // tiles but just 7 zooms.
  std::map<int, common::TileKey> centreTiles;  // one per zoom
  std::vector<OfflineTileJob> jobs;
  jobs.reserve(tiles.size());
  for (const common::TileKey& tile : tiles) {
    auto found = centreTiles.find(tile.zoom);
    if (found == centreTiles.end()) {
      found = centreTiles.emplace(tile.zoom, tileAt(centre.latitude, centre.longitude, tile.zoom)).first;
    }
    const int dx = tile.x - found->second.x;
    const int dy = tile.y - found->second.y;
    // Rings are squares around the centre tile: dx = -2, dy = 1 gives ring 2 and an angle of about
    // 2.68. As rows grow southwards, ascending angles run clockwise through north, east and south
    // and end at due west.
    jobs.push_back({tile, std::max(std::abs(dx), std::abs(dy)), std::atan2(static_cast<double>(dy), dx)});
  }
  std::sort(jobs.begin(), jobs.end(),
            [](const OfflineTileJob& a, const OfflineTileJob& b) { return compareOfflineTileJobs(a, b) < 0; });
  std::vector<common::TileKey> ordered;
  ordered.reserve(jobs.size());
  for (const OfflineTileJob& job : jobs) ordered.push_back(job.tile);
  return ordered;
}

OfflinePackJob newOfflinePackJob(geodata::OfflineMapQuality level, common::TileKey packTile,
                                 const TileSourceBinding& source, bool emptyOk) {
  OfflinePackJob job{.level = level,
                     .source = source,
                     .packTile = packTile,
                     .box = tileRangeBox(packTile.x, packTile.x, packTile.y, packTile.y, packTile.zoom),
                     .tiles = {},
                     .name = {},
                     .emptyOk = emptyOk};
  // Reads the level and source, so both must be set on the job before this call.
  const int top = job.topZoom();
  job.name = geodata::mbtilesPackName(packTile, top);
  std::vector<common::TileKey> tiles;
  // Counts from the level's lowest zoom while the loop starts at the pack tile's; the two agree
  // when the pack tile is at the level's lowest zoom.
  tiles.reserve(offlinePackJobTileCount(level, source.source.maxZoom));
  for (int z = packTile.zoom; z <= top; ++z) {
    const int shift = z - packTile.zoom;
    const int side = 1 << shift;
    for (int x = 0; x < side; ++x) {
      for (int y = 0; y < side; ++y) tiles.push_back({(packTile.x << shift) + x, (packTile.y << shift) + y, z});
    }
  }
  job.tiles = orderTilesFromCentre(tiles, boxCentre(job.box));
  return job;
}

std::vector<common::TileKey> packTilesInBox(const common::GeoBox& box, geodata::OfflineMapQuality level) {
  return orderTilesFromCentre(tilesInBox(box, geodata::offlineMapLevel(level).lowestZoom), boxCentre(box));
}

std::size_t offlinePackJobTileCount(geodata::OfflineMapQuality level, int maxZoom) {
  const geodata::OfflineMapLevel& band = geodata::offlineMapLevel(level);
  std::size_t count = 0;
  for (int z = band.lowestZoom; z <= std::min(band.highestZoom, maxZoom); ++z) {
    // Adds 4^k for the k-th zoom below the pack tile: a detail job with a source ending at zoom 15
    // has 1 + 4 + 16 + 64 = 85 tiles.
    count += std::size_t{1} << (2 * (z - band.lowestZoom));
  }
  return count;
}

}  // namespace orvane::map
