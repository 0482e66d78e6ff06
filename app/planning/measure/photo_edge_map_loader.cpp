/*
 * Turns an encoded photo into an edge map: size from the header, analysis size, scaled decoding,
 * tightly packed RGBA, edges. decodePhotoEdgeMap() does this on the calling thread and throws when
 * a step fails. loadPhotoEdgeMap() runs it in the background and turns that exception into a log
 * line and an empty result.
 */
#include "planning/measure/photo_edge_map_loader.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <span>

#include "platform/core/async.h"
#include "platform/core/log.h"

namespace orvane::planning {

PhotoEdgeMap decodePhotoEdgeMap(std::string_view bytes, std::string_view source) {
  const std::string name(source);
  // fromRawData() does not copy, so the caller's bytes must stay alive until the reader is done,
  // which is before this function returns.
  QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  // The size from the header, before anything is decoded.
  const QSize size = reader.size();
  if (!size.isValid()) {
    throw PhotoEdgeMapError("photo " + name + ": no picture size (" + reader.errorString().toStdString() + ")");
  }
  const auto target = photoAnalysisSize(size.width(), size.height());
  if (!target) {
    throw PhotoEdgeMapError("photo " + name + ": " + std::to_string(size.width()) + " × " +
                            std::to_string(size.height()) + " pixels is too small to analyse");
  }
  // Has to come before read(), so that a format able to shrink while decoding never builds the
  // full picture.
  reader.setScaledSize(QSize(target->first, target->second));
  QImage image = reader.read();
  if (image.isNull()) {
    throw PhotoEdgeMapError("photo " + name + ": cannot be decoded (" + reader.errorString().toStdString() + ")");
  }
  // Readers that ignore the scaled size still give the analysis size.
  if (image.size() != QSize(target->first, target->second)) {
    image = image.scaled(target->first, target->second, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  }
  // This format fixes the byte order as R, G, B, A on every machine, four bytes a pixel, which the
  // copy below counts on.
  image = image.convertToFormat(QImage::Format_RGBA8888);
  if (image.isNull() || image.width() < 1 || image.height() < 1) {
    throw PhotoEdgeMapError("photo " + name + ": no pixel data");
  }
  // Rows may be padded: copy them tightly.
  const int w = image.width();
  const int h = image.height();
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y) {
    const auto* row = image.constScanLine(y);
    std::copy(row, row + static_cast<std::size_t>(w) * 4, rgba.begin() + static_cast<std::ptrdiff_t>(y) * w * 4);
  }
  return buildPhotoEdgeMap(rgba, w, h);
}

QCoro::Task<std::optional<PhotoEdgeMap>> loadPhotoEdgeMap(QByteArray bytes, std::string source) {
  // The lambda owns the bytes and the name, so the views made inside it stay valid on the
  // background thread.
  auto decode = [bytes = std::move(bytes), source]() -> std::optional<PhotoEdgeMap> {
    try {
      return decodePhotoEdgeMap(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), source);
    } catch (const PhotoEdgeMapError& error) {
      platform::logLine(error.what());
      return std::nullopt;
    }
  };
  QCoro::Task<std::optional<PhotoEdgeMap>> decoding = platform::runInBackground(std::move(decode));
  co_return co_await std::move(decoding);
}

}  // namespace orvane::planning
