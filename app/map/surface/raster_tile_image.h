#pragma once

#include <qcoro/qcorotask.h>

#include <QImage>
#include <functional>
#include <optional>
#include <string>

namespace orvane::map {

// A layer's way of getting tile bytes: none when the source has no tile.
using RasterTileFetch = std::function<QCoro::Task<std::optional<std::string>>(int x, int y, int z)>;

// One tile to draw, as a layer's provider creates it.
struct RasterTileImage {
  std::string name;  // the provider's (layer's) name
  int generation = 0;
  RasterTileFetch fetch;
  bool useCache = true;
  std::function<void()> onLoaded{};
  std::function<void()> onError{};
  int x = 0;
  int y = 0;
  int z = 0;

  // name + "/" + z + "/" + x + "/" + y.
  std::string cacheKey() const;
};

// Fetches and decodes the tile. A fetch error, no bytes or bytes that do not
// decode call onError and fail with a message naming the tile; a decoded tile
// calls onLoaded.
QCoro::Task<QImage> loadRasterTileImage(RasterTileImage tile);

}  // namespace orvane::map
