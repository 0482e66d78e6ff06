#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common/geo/geo_box.h"
#include "common/geo/tile_key.h"

namespace orvane::common::inline geo {

// The tile source an offline pack downloads from; it caps the maximum zoom of
// every chunk made for it. Implemented by the offline map packs.
class OfflineTileSource {
 public:
  virtual ~OfflineTileSource() = default;
  // The deepest zoom the source serves.
  virtual int maxZoom() const = 0;
};

// Kinds of offline chunk: one base tile and every tile under it down to a maximum zoom.
enum class OfflineChunkKind { overview, detail, hiRes };

struct OfflineChunkKindInfo {
  int baseZoom;
  int maxZoom;
  // The side of a base tile in tiles of zoom 15 (256, 8, 1); no chunk operation reads it.
  int hiResTilesPerSide;
};

// Base zoom, maximum zoom and size of a kind (overview 7/13/256, detail 12/18/8, hiRes 15/21/1).
OfflineChunkKindInfo offlineChunkKindInfo(OfflineChunkKind kind);

// One downloadable chunk of an offline pack.
struct OfflinePackChunk {
  OfflineChunkKind kind = OfflineChunkKind::overview;
  std::shared_ptr<const OfflineTileSource> tileSource;
  GeoBox bounds;                // of the base tile, degrees
  std::vector<TileKey> tiles;   // in download order
  std::string key;              // chunkKeyText
  bool overlay = false;         // belongs to the second layer of a two-layer style
};

// Key text: base zoom (2 decimal digits), x and y (4 upper-case hex digits each),
// then the maximum zoom (2 digits) unless it is the base zoom + 6: "070044002D", "070044002D11".
std::string chunkKeyText(const TileKey& baseTile, int maxZoom);

// Every tile of the base tile's pyramid from its zoom to `maxZoom`, ordered for
// download around `centre` (orderTilesByNearness, which throws for a NaN centre).
// Throws std::invalid_argument for more than eight levels or a negative zoom.
std::vector<TileKey> chunkTiles(const TileKey& baseTile, int maxZoom, const GeoPoint& centre);

// A chunk of `kind` for `baseTile`, its maximum zoom capped by the source's.
OfflinePackChunk newOfflinePackChunk(const TileKey& baseTile, bool overlay, OfflineChunkKind kind,
                                     std::shared_ptr<const OfflineTileSource> tileSource);

}  // namespace orvane::common::geo
