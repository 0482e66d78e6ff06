#pragma once

#include <vector>

#include "common/geo/geo_point.h"

namespace orvane::common::inline geo {

// A Web Mercator tile: 2^zoom tiles a side, x east from 180 W, y south from the top.
struct TileKey {
  int x = 0;
  int y = 0;
  int zoom = 0;
  bool operator==(const TileKey&) const = default;
};

// The deepest zoom whose tile numbers fit an int.
inline constexpr int kMaxTileZoom = 30;

// The tile holding the point at `zoom` (latitude clamped to +-85.05112878,
// longitude to -180..180, x and y to 0..2^zoom - 1). Throws
// std::invalid_argument for a NaN coordinate or a zoom outside 0..kMaxTileZoom.
TileKey tileForPoint(const GeoPoint& point, int zoom);

// The north-west corner of tile (x, y) at `zoom`; tile (x + 1, y + 1) gives the south-east corner.
GeoPoint tileCornerPoint(int x, int y, int zoom);

// Where a tile stands around a centre tile of the same zoom.
struct TileNearness {
  TileKey tile;
  int ring = 0;        // max(|dx|, |dy|): 0 for the centre tile, 1 for the tiles around it...
  double angle = 0;    // atan2(dy, dx), -pi..pi, y growing downwards
};

// The ring and angle of `tile` around `centreTile`.
TileNearness tileNearness(const TileKey& tile, const TileKey& centreTile);

// Tiles ordered for download from `centre` outwards: by zoom, then ring, angle,
// x and y (all ascending); a list of fewer than four tiles keeps its order.
// Throws as tileForPoint for a NaN centre.
std::vector<TileKey> orderTilesByNearness(std::vector<TileKey> tiles, const GeoPoint& centre);

}  // namespace orvane::common::geo
