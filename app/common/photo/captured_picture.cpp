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

void drawLines(QPainter& painter, const QRect& box, const std::vector<std::string>& lines, Qt::Alignment side) {
  if (lines.empty()) return;
  const int lineHeight = box.height() / static_cast<int>(lines.size() + 1);
  QFont font = painter.font();
  font.setPixelSize(std::max(6, static_cast<int>(lineHeight * 0.8)));
  painter.setFont(font);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const QRect row(box.left(), box.top() + lineHeight / 2 + static_cast<int>(i) * lineHeight, box.width(), lineHeight);
    painter.drawText(row, side | Qt::AlignVCenter, QString::fromStdString(lines[i]));
  }
}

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

QByteArray composeCapturedPicture(const QByteArray& picture, const CaptionLines& caption,
                                  const std::optional<PhotoExifInfo>& metadata, int quarterTurns) {
  const int turns = ((quarterTurns % 4) + 4) % 4;
  if (caption.empty() && turns == 0 && !metadata) return picture;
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

  if (!caption.empty()) {
    const int strip = captionStripHeight(std::min(image.width(), image.height()));
    QImage framed(image.width(), image.height() + strip, QImage::Format_RGB32);
    framed.fill(Qt::black);
    QPainter painter(&framed);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawImage(0, 0, image);
    painter.setPen(Qt::white);
    const int margin = strip / 4;
    const QRect box(margin, image.height(), image.width() - 2 * margin, strip);
    drawLines(painter, box, caption.leading, Qt::AlignLeft);
    drawLines(painter, box, caption.trailing, Qt::AlignRight);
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
