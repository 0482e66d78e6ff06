#include "planning/exposure/exposure_frame_analysis.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

namespace orvane::planning {

namespace {

// A preview larger than this is not a camera preview; refusing it keeps a hostile file from
// asking for gigabytes of pixels.
constexpr qint64 kMaxPreviewPixels = 64'000'000;

ExposureFrameReading failure(const QString& what) {
  return {std::nullopt, ("camera preview: " + what).toStdString()};
}

}  // namespace

ExposureFrameReading analyseExposureFrame(const QByteArray& jpeg,
                                          const std::vector<std::pair<ProtectedSubject, SubjectRect>>& regions) {
  if (jpeg.isEmpty()) return failure(QStringLiteral("no image bytes"));
  QByteArray bytes = jpeg;  // QBuffer wants a non-const array; the copy shares the data
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "jpeg");
  const QSize size = reader.size();
  if (!size.isValid()) return failure(QStringLiteral("not a JPEG image (%1)").arg(reader.errorString()));
  if (static_cast<qint64>(size.width()) * size.height() > kMaxPreviewPixels)
    return failure(QStringLiteral("image of %1 x %2 pixels is too large").arg(size.width()).arg(size.height()));
  QImage image;
  if (!reader.read(&image) || image.isNull())
    return failure(QStringLiteral("JPEG could not be decoded (%1)").arg(reader.errorString()));
  // The decoder's own layout is read in place: converting a full-size preview to packed RGB
  // would cost as much as metering it.
  RgbFrameView view{image.width(), image.height(), 0, nullptr};
  switch (image.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
      // 0xAARRGGBB words.
      view.bytesPerPixel = 4;
      view.redOffset = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? 2 : 1;
      view.greenOffset = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? 1 : 2;
      view.blueOffset = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? 0 : 3;
      break;
    case QImage::Format_Grayscale8:
      view.bytesPerPixel = 1;
      view.redOffset = view.greenOffset = view.blueOffset = 0;
      break;
    default:
      image.convertTo(QImage::Format_RGB888);
      break;
  }
  if (image.isNull() || image.width() <= 0 || image.height() <= 0)
    return failure(QStringLiteral("decoded image is empty"));
  view.stride = static_cast<std::size_t>(image.bytesPerLine());
  view.pixels = image.constBits();
  return {analyseFramePixels(view, regions), {}};
}

}  // namespace orvane::planning
