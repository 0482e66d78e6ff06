#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "common/geo/geo_box.h"
#include "common/geo/geo_point.h"
#include "geodata/offline_packs/core/mbtiles_pack.h"
#include "map/engines/core/tile_source_definition.h"

namespace orvane::map {

// The map levels an offline download takes. The hiRes level is never asked
// for; its packs are only read.
struct OfflineDownloadRequest {
  bool overview = true;
  bool detail = false;
  // Detail packs only for the zoom-12 tiles that hold the user's markers and
  // the region's public markers.
  bool detailNearMarkersOnly = false;
  bool operator==(const OfflineDownloadRequest&) const = default;
};

// One map pack to fill: every tile from the pack tile's zoom up to the top
// zoom under the pack tile, in download order.
struct OfflinePackJob {
  geodata::OfflineMapQuality level = geodata::OfflineMapQuality::overview;
  TileSourceBinding source;
  common::TileKey packTile{};
  common::GeoBox box{};  // the pack tile's box
  std::vector<common::TileKey> tiles;
  // The pack name with the top zoom: the smaller of the level's highest zoom
  // and the source's maximum zoom, so a clipped job's name carries the suffix.
  std::string name;
  // The labels overlay of the Google satellite styles, whose tiles may be
  // answered without content; only the failure log says so.
  bool emptyOk = false;
  int topZoom() const;
};

// A tile with its sort keys against the tile (cx, cy) of the same zoom that
// holds the centre: ring = max(|x - cx|, |y - cy|), angle = atan2(y - cy, x - cx).
struct OfflineTileJob {
  common::TileKey tile{};
  int ring = 0;
  double angle = 0;
};

// The Web Mercator tile that holds a point at zoom z: latitude clamped to
// +-85.05112878, longitude to +-180, indices to 0..2^z - 1.
common::TileKey tileAt(double latitude, double longitude, int z);

// The box of tiles x1..x2, y1..y2 at zoom z (tile-corner edges).
common::GeoBox tileRangeBox(int x1, int x2, int y1, int y2, int z);
common::GeoPoint boxCentre(const common::GeoBox& box);

// Every tile between the tiles of (north, west) and (south, east), x in the
// outer loop and y in the inner, both ascending. A box of no size still gives
// the tile that holds it.
std::vector<common::TileKey> tilesInBox(const common::GeoBox& box, int z);
// The tile of each point at zoom z, the first of equal tiles kept, in point order.
std::vector<common::TileKey> uniqueTilesOfPoints(const std::vector<common::GeoPoint>& points, int z);

// Zoom ascending, then ring ascending, then angle, x and y ascending.
int compareOfflineTileJobs(const OfflineTileJob& a, const OfflineTileJob& b);
// The tiles in download order around the centre (coarse zooms first, each zoom
// from the centre outward); fewer than two tiles come back as they are.
std::vector<common::TileKey> orderTilesFromCentre(const std::vector<common::TileKey>& tiles,
                                                  const common::GeoPoint& centre);

// The job of one pack tile of a level: its tiles from the pack zoom to the top
// zoom, ordered from the pack's centre.
OfflinePackJob newOfflinePackJob(geodata::OfflineMapQuality level, common::TileKey packTile,
                                 const TileSourceBinding& source, bool emptyOk = false);

// The pack tiles of a level over a box, nearest the box centre first.
std::vector<common::TileKey> packTilesInBox(const common::GeoBox& box, geodata::OfflineMapQuality level);

// How many tiles a job of the level holds for a source stopping at `maxZoom`
// (5461 for an unclipped overview or detail job; 0 when the source stops
// below the level).
std::size_t offlinePackJobTileCount(geodata::OfflineMapQuality level, int maxZoom);

}  // namespace orvane::map
