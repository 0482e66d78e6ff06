#include "map/surface/raster_tile_image.h"

#include <stdexcept>

namespace orvane::map {
namespace {

std::string tileName(const RasterTileImage& tile) {
  return tile.name + " " + std::to_string(tile.z) + "/" + std::to_string(tile.x) + "/" + std::to_string(tile.y);
}

void call(const std::function<void()>& callback) {
  if (callback) callback();
}

}  // namespace

std::string RasterTileImage::cacheKey() const {
  return name + "/" + std::to_string(z) + "/" + std::to_string(x) + "/" + std::to_string(y);
}

QCoro::Task<QImage> loadRasterTileImage(RasterTileImage tile) {
  std::optional<std::string> bytes;
  try {
    bytes = co_await tile.fetch(tile.x, tile.y, tile.z);
  } catch (const std::exception& error) {
    call(tile.onError);
    throw std::runtime_error(tileName(tile) + ": " + error.what());
  }
  if (!bytes || bytes->empty()) {
    call(tile.onError);
    throw std::runtime_error(tileName(tile) + ": no tile");
  }
  QImage image;
  if (!image.loadFromData(reinterpret_cast<const uchar*>(bytes->data()), static_cast<int>(bytes->size()))) {
    call(tile.onError);
    throw std::runtime_error(tileName(tile) + ": " + std::to_string(bytes->size()) + " bytes did not decode: ");
  }
  call(tile.onLoaded);
  co_return image;
}

}  // namespace orvane::map
