#include "common/geo/offline_pack_chunk.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace orvane::common::inline geo {

OfflineChunkKindInfo offlineChunkKindInfo(OfflineChunkKind kind) {
  switch (kind) {
    case OfflineChunkKind::overview: return {7, 13, 256};
    case OfflineChunkKind::detail: return {12, 18, 8};
    case OfflineChunkKind::hiRes: return {15, 21, 1};
  }
  throw std::invalid_argument("unknown offline chunk kind");
}

std::string chunkKeyText(const TileKey& baseTile, int maxZoom) {
  char text[48];
  int length = std::snprintf(text, sizeof text, "%02d%04X%04X", baseTile.zoom, static_cast<unsigned>(baseTile.x),
                             static_cast<unsigned>(baseTile.y));
  if (maxZoom != baseTile.zoom + 6) {
    length += std::snprintf(text + length, sizeof text - static_cast<std::size_t>(length), "%02d", maxZoom);
  }
  return std::string(text, static_cast<std::size_t>(length));
}

std::vector<TileKey> chunkTiles(const TileKey& baseTile, int maxZoom, const GeoPoint& centre) {
  // Every chunk kind spans six levels; the bound keeps a bad zoom pair from
  // asking for billions of tiles (or shifting past the width of an int).
  constexpr int kMaxChunkLevels = 8;
  if (maxZoom - baseTile.zoom > kMaxChunkLevels || baseTile.zoom < 0) {
    throw std::invalid_argument("a chunk spans at most " + std::to_string(kMaxChunkLevels) + " zoom levels, not " +
                                std::to_string(baseTile.zoom) + " to " + std::to_string(maxZoom));
  }
  std::vector<TileKey> tiles;
  for (int z = baseTile.zoom; z <= maxZoom; ++z) {
    const int f = 1 << (z - baseTile.zoom);
    for (int x = baseTile.x * f; x < (baseTile.x + 1) * f; ++x) {
      for (int y = baseTile.y * f; y < (baseTile.y + 1) * f; ++y) tiles.push_back({x, y, z});
    }
  }
  return orderTilesByNearness(std::move(tiles), centre);
}

OfflinePackChunk newOfflinePackChunk(const TileKey& baseTile, bool overlay, OfflineChunkKind kind,
                                     std::shared_ptr<const OfflineTileSource> tileSource) {
  if (!tileSource) throw std::invalid_argument("an offline chunk needs a tile source");
  const int maxZoom = std::min(offlineChunkKindInfo(kind).maxZoom, tileSource->maxZoom());
  const GeoPoint northWest = tileCornerPoint(baseTile.x, baseTile.y, baseTile.zoom);
  const GeoPoint southEast = tileCornerPoint(baseTile.x + 1, baseTile.y + 1, baseTile.zoom);
  OfflinePackChunk chunk;
  chunk.kind = kind;
  chunk.tileSource = std::move(tileSource);
  chunk.bounds = {southEast.latitude, northWest.longitude, northWest.latitude, southEast.longitude};
  const GeoPoint centre{(chunk.bounds.north + chunk.bounds.south) / 2, (chunk.bounds.west + chunk.bounds.east) / 2};
  chunk.tiles = chunkTiles(baseTile, maxZoom, centre);
  chunk.key = chunkKeyText(baseTile, maxZoom);
  chunk.overlay = overlay;
  return chunk;
}

}  // namespace orvane::common::geo
