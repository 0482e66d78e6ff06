#pragma once

#include <qcoro/qcorotask.h>

#include <QImage>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace orvane::map {

// A layer's way of getting tile bytes: none when the source has no tile.
using RasterTileFetch = std::function<QCoro::Task<std::optional<std::string>>(int x, int y, int z)>;

// One base-map tile to draw: where its bytes come from and whom to tell how
// the load went.
struct RasterTileImage {
  std::string label;  // the tile source's name
  // Part of the identity: a changed source configuration makes new images.
  int revision = 0;
  int x = 0;
  int y = 0;
  int z = 0;
  RasterTileFetch fetch;
  // Whether the decoded image may be kept in and taken from the image cache.
  bool keepInImageCache = true;
  std::function<void()> onLoaded{};
  std::function<void()> onFailed{};

  // label + "/" + z + "/" + x + "/" + y.
  std::string debugLabel() const;
  // The identity: label, revision, keepInImageCache and the coordinates.
  friend bool operator==(const RasterTileImage& a, const RasterTileImage& b) {
    return a.label == b.label && a.revision == b.revision && a.keepInImageCache == b.keepInImageCache && a.x == b.x &&
           a.y == b.y && a.z == b.z;
  }
};

// Fetches and decodes the tile. A fetch that throws, no bytes and bytes that
// do not decode each call onFailed once and fail with a message naming the
// tile ("<label> z/x/y: ..."); a decoded tile calls onLoaded.
QCoro::Task<QImage> loadRasterTileImage(RasterTileImage tile);

// The image of a tile: with keepInImageCache from the shared image cache
// (loaded on a miss), otherwise loaded afresh. A cache hit also calls
// onLoaded, so a new map view over cached tiles still learns that its style
// loads.
QCoro::Task<QImage> resolveRasterTileImage(RasterTileImage tile);

// The shared cache of decoded tiles, keyed by identity; the least recently
// used go first above the byte budget. UI thread.
class RasterTileImageCache {
 public:
  static RasterTileImageCache& instance();

  std::optional<QImage> find(const RasterTileImage& tile);
  void insert(const RasterTileImage& tile, const QImage& image);
  std::size_t size() const;
  void clear();
  void setByteBudget(std::size_t bytes);

 private:
  RasterTileImageCache();
  ~RasterTileImageCache();
  struct Entries;
  std::unique_ptr<Entries> entries_;
};

}  // namespace orvane::map
