/*
 * Turns photo bytes into an image at most as wide as asked. decodeDeepSkyPhoto awaits the bytes
 * from the photo store, then hands them to a background worker that runs decodeDeepSkyPhotoBytes;
 * an exception from either step comes out of the awaited task.
 */
#include "planning/deep_sky/deep_sky_photo_decode.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <algorithm>
#include <cmath>
#include <string>

#include "planning/deep_sky/deep_sky_photo_store.h"
#include "platform/core/async.h"

namespace orvane::planning {

QImage decodeDeepSkyPhotoBytes(std::string_view bytes, int width, std::string_view source) {
  // fromRawData makes no copy, so `bytes` must stay alive until the read below is done.
  QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  const QSize size = reader.size();
  if (size.isValid() && width > 0 && size.width() > width) {
    // A 4000x3000 photo asked at 256 gives a height of 192; a 5000x5 one rounds to 0 and is held
    // at 1.
    const int height = std::max(1, static_cast<int>(std::lround(double(size.height()) * width / size.width())));
    reader.setScaledSize(QSize(width, height));
  }
  QImage image = reader.read();
  if (image.isNull()) {
    throw DeepSkyPhotoDecodeError("deep-sky photo " + std::string(source) + ": " +
                                  reader.errorString().toStdString());
  }
  // Readers that ignore the scaled size (or name none up front) still give
  // the asked width at most.
  if (width > 0 && image.width() > width) image = image.scaledToWidth(width, Qt::SmoothTransformation);
  return image;
}

QCoro::Task<QImage> decodeDeepSkyPhoto(DeepSkyImageRecord record, int width) {
  QCoro::Task<std::string> loading = loadDeepSkyPhoto(record);
  std::string bytes = co_await std::move(loading);
  // The closure owns the bytes and the file name, because the decoder takes only views of them.
  auto decode = [bytes = std::move(bytes), width, source = record.imageFile] {
    return decodeDeepSkyPhotoBytes(bytes, width, source);
  };
  QCoro::Task<QImage> decoding = platform::runInBackground(std::move(decode));
  co_return co_await std::move(decoding);
}

}  // namespace orvane::planning
