/*
 * Turns the rasterised pixels of a cloud tile into PNG bytes in memory, and throws when encoding
 * fails.
 */
#include "weather/camera_cloud/cloud_tile_png.h"

#include <QBuffer>
#include <QImage>
#include <stdexcept>

namespace orvane::weather {

std::optional<QByteArray> rasteriseCloudTile(const std::vector<CloudLayerSampler>& samplers, int tileX, int tileY,
                                             int zoom) {
  std::optional<std::vector<std::uint8_t>> pixels = rasteriseCloudPixels(samplers, tileX, tileY, zoom);
  if (!pixels) return std::nullopt;
  // The image borrows the pixel buffer without copying it, so `pixels` must live until the save is
  // done. A row takes four bytes per pixel.
  const QImage image(pixels->data(), kCloudTileSize, kCloudTileSize, kCloudTileSize * 4, QImage::Format_RGBA8888);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // Qt's PNG writer takes zlib level (100 - quality) * 9 / 91: 75 is level 2.
  if (!image.save(&buffer, "PNG", 75)) throw std::runtime_error("camera-cloud tile: PNG encoding failed");
  return bytes;
}

}  // namespace orvane::weather
