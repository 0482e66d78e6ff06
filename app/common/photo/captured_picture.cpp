#include "common/photo/captured_picture.h"

#include <QBuffer>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/core/log.h"

namespace orvane::common::inline photo {
namespace {

constexpr int kJpegQuality = 92;

}  // namespace

void drawImageQuarterTurned(QPainter& painter, const QImage& image, int turns, double boxWidth, double boxHeight) {
  painter.save();
  painter.translate(boxWidth / 2.0, boxHeight / 2.0);
  painter.rotate(-90.0 * turns);
  painter.translate(-image.width() / 2.0, -image.height() / 2.0);
  painter.drawImage(QPointF(0, 0), image);
  painter.restore();
}

int captionStripHeight(int shorterSide) { return static_cast<int>(std::lround(shorterSide * 96.0 / 400.0)); }

QByteArray composeCapturedPicture(const QByteArray& picture, const PhotoCaption& caption,
                                  const std::optional<PhotoExifInfo>& metadata, int quarterTurns) {
  const int turns = ((quarterTurns % 4) + 4) % 4;
  if (isPhotoCaptionEmpty(caption) && turns == 0 && !metadata) return picture;
  QImage image = QImage::fromData(picture);
  if (image.isNull()) return picture;
  if (turns != 0) {
    QImage turned(turns % 2 == 0 ? image.size() : image.size().transposed(), QImage::Format_RGB32);
    turned.fill(Qt::black);
    QPainter painter(&turned);
    drawImageQuarterTurned(painter, image, turns, turned.width(), turned.height());
    painter.end();
    image = std::move(turned);
  }

  if (!isPhotoCaptionEmpty(caption)) {
    const int shorter = std::min(image.width(), image.height());
    const int strip = captionStripHeight(shorter);
    QImage framed(image.width(), image.height() + strip, QImage::Format_RGB32);
    framed.fill(Qt::black);
    QPainter painter(&framed);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawImage(0, 0, image);
    painter.translate(0, image.height());
    const PhotoCaptionPainter band{caption, kPhotoCaptionBackground, static_cast<double>(shorter)};
    band.paint(painter, QSizeF(image.width(), strip));
    painter.end();
    image = std::move(framed);
  }

  QByteArray jpeg;
  QBuffer buffer(&jpeg);
  buffer.open(QIODevice::WriteOnly);
  if (!image.convertToFormat(QImage::Format_RGB32).save(&buffer, "JPEG", kJpegQuality)) return picture;
  if (!metadata) return jpeg;
  try {
    const std::string tagged = withPhotoExif(jpeg.toStdString(), *metadata);
    return QByteArray(tagged.data(), static_cast<qsizetype>(tagged.size()));
  } catch (const std::exception& error) {
    // The picture is worth more than its tags.
    platform::logLine(std::string("captured picture metadata not written: ") + error.what());
    return jpeg;
  }
}

}  // namespace orvane::common::photo
