/*
 * Turns H-alpha picture bytes into a tinted image: decode, scale if a width is asked for, then
 * recolour row by row. The load method packs these steps into a decoder and hands it to the cached
 * network image, which supplies the bytes.
 */
#include "weather/sun_imagery/tinted_halpha_image.h"

#include <QBuffer>
#include <QImageReader>
#include <cmath>
#include <span>

#include "weather/cards/cached_network_image.h"
#include "weather/sun_imagery/core/halpha_tone_curve.h"

namespace orvane::weather {

QImage tintHalphaImage(const QImage& image) { return tintHalphaImage(image, halphaToneCurves()); }

QImage tintHalphaImage(const QImage& image, const ToneCurves& curves) {
  // The conversion fixes the byte order to R, G, B, A whatever the source format, so each row can
  // be passed on as plain bytes.
  QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
  if (rgba.isNull()) return image;
  const auto lineBytes = static_cast<std::size_t>(rgba.width()) * 4;
  for (int y = 0; y < rgba.height(); ++y) {
    tintHalphaPixels(std::span<std::uint8_t>(rgba.scanLine(y), lineBytes), curves);
  }
  return rgba;
}

QImage decodeImageAtWidth(const QByteArray& bytes, std::optional<int> width) {
  QBuffer buffer;
  buffer.setData(bytes);
  QImageReader reader(&buffer);
  if (width && *width > 0) {
    const QSize size = reader.size();
    if (size.width() > 0 && size.height() > 0) {
      // A 2048x1536 picture at width 1024 gets height 768; a 4000x1 one would round to 0, hence
      // the minimum of 1.
      const int height = std::max(1, static_cast<int>(std::lround(static_cast<double>(size.height()) * *width /
                                                                  size.width())));
      reader.setScaledSize(QSize(*width, height));
    }
  }
  return reader.read();
}

QCoro::Task<QImage> TintedHalphaImage::load() const {
  const std::optional<int> width = decodeWidth;
  // Tinting runs in the decoder, off the UI loop, once per decoded frame.
  ImageDecoder decoder = [width](const QByteArray& bytes) {
    const QImage decoded = decodeImageAtWidth(bytes, width);
    return decoded.isNull() ? decoded : tintHalphaImage(decoded);
  };
  const CachedNetworkImage image{.url = url, .revision = reloadCounter};
  co_return co_await image.load(std::move(decoder));
}

}  // namespace orvane::weather
