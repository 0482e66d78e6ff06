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
  if (image.format() != QImage::Format_RGB888) image.convertTo(QImage::Format_RGB888);
  if (image.isNull() || image.width() <= 0 || image.height() <= 0)
    return failure(QStringLiteral("decoded image is empty"));
  const RgbFrameView view{image.width(), image.height(), static_cast<std::size_t>(image.bytesPerLine()),
                          image.constBits()};
  return {analyseFramePixels(view, regions), {}};
}

}  // namespace orvane::planning
