/*
 * Turns a tile description into a decoded QImage, with a process-wide least-recently-used cache in
 * front of the loader. resolveRasterTileImage looks in the cache first and on a miss awaits
 * loadRasterTileImage, which runs the tile's own fetch, decodes the bytes and reports through the
 * tile's callbacks. Failures leave as exceptions, so a failed tile is not cached and the next
 * request fetches again. The cache's list, key index and byte total describe the same entries and
 * have to change together.
 */
#include "map/surface/raster_tile_image.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <list>
#include <stdexcept>
#include <unordered_map>
#include <utility>

namespace orvane::map {
namespace {

std::string tileName(const RasterTileImage& tile) {
  return tile.label + " " + std::to_string(tile.z) + "/" + std::to_string(tile.x) + "/" + std::to_string(tile.y);
}

void call(const std::function<void()>& callback) {
  if (callback) callback();
}

// About 190 decoded 256-pixel tiles.
constexpr std::size_t kDefaultByteBudget = 48u << 20;

// The separator keeps neighbouring fields apart: label "a1" with revision 2 and label "a" with
// revision 12 would otherwise both start with "a12". The key covers the same fields as operator==,
// so the two have to be changed together.
std::string identityKey(const RasterTileImage& tile) {
  return tile.label + '\x1f' + std::to_string(tile.revision) + '\x1f' + (tile.keepInImageCache ? '1' : '0') + '\x1f' +
         std::to_string(tile.z) + '/' + std::to_string(tile.x) + '/' + std::to_string(tile.y);
}

std::size_t bytesOf(const QImage& image) { return static_cast<std::size_t>(image.sizeInBytes()); }

}  // namespace

struct RasterTileImageCache::Entries {
  std::list<std::pair<std::string, QImage>> order;  // most recent first
  std::unordered_map<std::string, std::list<std::pair<std::string, QImage>>::iterator> byKey;
  std::size_t bytes = 0;
  std::size_t budget = kDefaultByteBudget;

  void trim() {
    while (bytes > budget && !order.empty()) {
      // The index entry is erased through the key stored in the list node, so this must happen
      // before pop_back frees that node. An image bigger than the whole budget pushes out all
      // others and then itself.
      bytes -= bytesOf(order.back().second);
      byKey.erase(order.back().first);
      order.pop_back();
    }
  }
};

RasterTileImageCache::RasterTileImageCache() : entries_(std::make_unique<Entries>()) {}
RasterTileImageCache::~RasterTileImageCache() = default;

RasterTileImageCache& RasterTileImageCache::instance() {
  static RasterTileImageCache cache;
  return cache;
}

std::optional<QImage> RasterTileImageCache::find(const RasterTileImage& tile) {
  const auto it = entries_->byKey.find(identityKey(tile));
  if (it == entries_->byKey.end()) return std::nullopt;
  // splice relinks the node without invalidating iterators, so byKey needs no update.
  entries_->order.splice(entries_->order.begin(), entries_->order, it->second);
  return it->second->second;
}

void RasterTileImageCache::insert(const RasterTileImage& tile, const QImage& image) {
  std::string key = identityKey(tile);
  // Two misses for one tile can overlap while both await their fetch; the later insert replaces
  // the earlier image and first takes its bytes off the total.
  if (const auto it = entries_->byKey.find(key); it != entries_->byKey.end()) {
    entries_->bytes -= bytesOf(it->second->second);
    entries_->order.erase(it->second);
    entries_->byKey.erase(it);
  }
  entries_->order.emplace_front(key, image);
  entries_->byKey.emplace(std::move(key), entries_->order.begin());
  entries_->bytes += bytesOf(image);
  entries_->trim();
}

std::size_t RasterTileImageCache::size() const { return entries_->order.size(); }

void RasterTileImageCache::clear() {
  entries_->order.clear();
  entries_->byKey.clear();
  entries_->bytes = 0;
}

void RasterTileImageCache::setByteBudget(std::size_t bytes) {
  entries_->budget = bytes;
  entries_->trim();
}

std::string RasterTileImage::debugLabel() const {
  return label + "/" + std::to_string(z) + "/" + std::to_string(x) + "/" + std::to_string(y);
}

QCoro::Task<QImage> loadRasterTileImage(RasterTileImage tile) {
  std::optional<std::string> bytes;
  try {
    bytes = co_await tile.fetch(tile.x, tile.y, tile.z);
  } catch (const std::exception& error) {
    call(tile.onFailed);
    throw std::runtime_error(tileName(tile) + ": " + error.what());
  }
  if (!bytes || bytes->empty()) {
    call(tile.onFailed);
    throw std::runtime_error(tileName(tile) + ": no tile");
  }
  // fromRawData does not copy, so bytes has to stay alive and unchanged until the reader is done.
  QByteArray data = QByteArray::fromRawData(bytes->data(), static_cast<qsizetype>(bytes->size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  QImage image = reader.read();
  if (image.isNull()) {
    call(tile.onFailed);
    throw std::runtime_error(tileName(tile) + ": " + std::to_string(bytes->size()) +
                             " bytes did not decode: " + reader.errorString().toStdString());
  }
  call(tile.onLoaded);
  co_return image;
}

QCoro::Task<QImage> resolveRasterTileImage(RasterTileImage tile) {
  if (!tile.keepInImageCache) co_return co_await loadRasterTileImage(std::move(tile));
  RasterTileImageCache& cache = RasterTileImageCache::instance();
  if (std::optional<QImage> cached = cache.find(tile)) {
    call(tile.onLoaded);
    co_return std::as_const(*cached);
  }
  // Taken before the move below gives tile away; fetch and the callbacks stay empty because the
  // cache key does not use them.
  const RasterTileImage identity{tile.label, tile.revision, tile.x, tile.y, tile.z, {}, tile.keepInImageCache, {}, {}};
  QImage image = co_await loadRasterTileImage(std::move(tile));
  cache.insert(identity, image);
  co_return image;
}

}  // namespace orvane::map
