#include "common/photo/capture_export.h"

#include "common/photo/captured_picture.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QSizeF>
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "common/photo/captured_picture.h"
#include "platform/core/async.h"

namespace orvane::common::inline photo {
namespace {

constexpr int kJpegQuality = 92;
const QColor kFooterBackground(13, 17, 22);

std::string render(const std::string& bytes, const CaptureFooter* footer, const std::optional<PhotoExifInfo>& exif,
                   int quarterTurns) {
  const QImage picture =
      QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()));
  if (picture.isNull()) throw std::runtime_error("cannot decode the captured picture");
  const int w = picture.width();
  const int h = picture.height();
  const int turns = ((quarterTurns % 4) + 4) % 4;
  const int outWidth = turns % 2 == 1 ? h : w;
  const int outHeight = turns % 2 == 1 ? w : h;
  const int shorter = std::min(outWidth, outHeight);
  const int footerHeight = footer ? static_cast<int>(std::lround(shorter * 96.0 / 400.0)) : 0;

  QImage canvas(outWidth, outHeight + footerHeight, QImage::Format_RGBA8888);
  canvas.fill(Qt::black);
  {
    QPainter painter(&canvas);
    drawImageQuarterTurned(painter, picture, turns, outWidth, outHeight);
    if (footerHeight > 0) {
      painter.translate(0, outHeight);
      footer->paint(painter, kFooterBackground, shorter, QSizeF(outWidth, footerHeight));
    }
  }

  QByteArray encoded;
  QBuffer buffer(&encoded);
  buffer.open(QIODevice::WriteOnly);
  if (!canvas.save(&buffer, "JPG", kJpegQuality)) throw std::runtime_error("cannot encode the capture as JPEG");
  std::string jpeg(encoded.constData(), static_cast<std::size_t>(encoded.size()));
  return exif ? withPhotoExif(jpeg, *exif) : jpeg;
}

}  // namespace

QCoro::Task<std::string> encodeCaptureJpeg(std::string bytes, std::shared_ptr<const CaptureFooter> footer,
                                           std::optional<PhotoExifInfo> exif, int quarterTurns) {
  if (footer && footer->isEmpty()) footer.reset();
  if (!footer && quarterTurns % 4 == 0 && !exif) co_return bytes;
  // Handed over from a local: GCC 12 destroys lambda temporaries of a
  // co_await expression twice.
  auto encode = [bytes = std::move(bytes), footer = std::move(footer), exif = std::move(exif), quarterTurns] {
    return render(bytes, footer.get(), exif, quarterTurns);
  };
  co_return co_await platform::runInBackground(std::move(encode));
}

}  // namespace orvane::common::photo
