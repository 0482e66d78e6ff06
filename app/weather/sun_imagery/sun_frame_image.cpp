/*
 * Chooses how one Sun frame is loaded and decoded. The tint flag is settled once, when the variant
 * is built; loading then goes only by the alternative it holds.
 */
#include "weather/sun_imagery/sun_frame_image.h"

#include <QBuffer>
#include <QImageReader>

namespace orvane::weather {
namespace {

// Scales down to 512 pixels wide while decoding; a narrower picture keeps its size.
QImage decodeAtMostFrameWidth(const QByteArray& bytes) {
  QByteArray copy = bytes;
  QBuffer buffer(&copy);
  QImageReader reader(&buffer);
  const QSize size = reader.size();
  // A size the reader can't tell before decoding is invalid, and such a picture is decoded
  // unscaled.
  if (size.isValid() && size.width() > kSunFrameWidth) {
    // 1024 by 768 becomes 512 by 384; the floor of 1 keeps a very flat picture from rounding to
    // height 0.
    reader.setScaledSize(QSize(kSunFrameWidth, qMax(1, size.height() * kSunFrameWidth / size.width())));
  }
  return reader.read();
}

}  // namespace

SunFrameImage sunFrameImage(const std::string& url, bool tinted, std::int64_t reloadCounter) {
  if (tinted) return TintedHalphaImage{.url = url, .reloadCounter = reloadCounter, .decodeWidth = kTintedSunFrameWidth};
  return CachedUrlImage{.url = url, .revision = reloadCounter};
}

QCoro::Task<QImage> loadSunFrameImage(SunFrameImage image) {
  if (const auto* tinted = std::get_if<TintedHalphaImage>(&image)) co_return co_await tinted->load();
  co_return co_await std::get<CachedUrlImage>(image).load(decodeAtMostFrameWidth);
}

}  // namespace orvane::weather
