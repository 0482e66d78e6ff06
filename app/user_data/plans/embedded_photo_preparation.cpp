/*
 * Turns a photo's raw bytes into the bytes to embed, and tells whether bytes decode as an image. A
 * photo is decoded first, then either passed through untouched or scaled and encoded again as
 * JPEG. Both functions work in memory and keep no state between calls.
 */
#include "user_data/plans/embedded_photo_preparation.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <algorithm>
#include <cmath>

namespace orvane::user_data {
namespace {

bool isJpegFile(const std::string& bytes) {
  const auto at = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  return bytes.size() >= 3 && at(0) == 0xFF && at(1) == 0xD8 && at(bytes.size() - 2) == 0xFF &&
         at(bytes.size() - 1) == 0xD9;
}

}  // namespace

std::optional<std::string> preparePhotoForEmbedding(const std::string& bytes) {
  // The array and the buffer refer to bytes without copying, so bytes must stay alive and
  // unchanged until reading is done.
  QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  reader.setAutoTransform(true);  // the EXIF orientation
  QImage image = reader.read();
  if (image.isNull()) return std::nullopt;
  const int longer = std::max(image.width(), image.height());
  // Passing a small JPEG through avoids a second lossy encoding; its EXIF data goes along, as the
  // turned pixels are not used here.
  if (isJpegFile(bytes) && longer <= kEmbeddedPhotoMaxSide) return bytes;
  if (longer > kEmbeddedPhotoMaxSide) {
    const double factor = static_cast<double>(kEmbeddedPhotoMaxSide) / longer;
    // 4000 x 3000 gives a factor of 0.256 and 1024 x 768; 5000 x 2 would round to a height of 0,
    // so each side is held at 1 or more.
    const int width = std::max(1, static_cast<int>(std::lround(image.width() * factor)));
    const int height = std::max(1, static_cast<int>(std::lround(image.height() * factor)));
    image = image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  }
  QByteArray encoded;
  QBuffer out(&encoded);
  out.open(QIODevice::WriteOnly);
  QImageWriter writer(&out, "jpeg");
  writer.setQuality(kEmbeddedPhotoJpegQuality);
  if (!writer.write(image)) return std::nullopt;
  return encoded.toStdString();
}

bool isDecodableImage(const std::string& bytes) {
  if (bytes.empty()) return false;
  return !QImage::fromData(QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()))).isNull();
}

}  // namespace orvane::user_data
