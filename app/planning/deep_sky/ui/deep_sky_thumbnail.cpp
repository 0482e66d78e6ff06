/*
 * Shows an object's picture in a small black square with rounded corners. The constructor picks
 * one of three sources for good: a bundled image decoded at once, a child view for other pictures,
 * or neither. Painting then follows from what is set: with a child view only the black square is
 * drawn, with a decoded image that image, and otherwise the type icon, which also covers a bundled
 * image that failed to decode.
 */
#include "planning/deep_sky/ui/deep_sky_thumbnail.h"

#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <cmath>

#include "planning/deep_sky/core/deep_sky_photo_assets.h"
#include "planning/deep_sky/deep_sky_image_table.h"
#include "planning/deep_sky/ui/deep_sky_photo_view.h"
#include "platform/core/log.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

namespace {

// The asset decoded at `width` (contain), none when it cannot be read.
std::optional<QImage> readAssetPhoto(const DeepSkyImageRecord& record, int width) {
  QImageReader reader(QString::fromStdString(":/" + deepSkyImageAssetPath(record)));
  const QSize size = reader.size();
  // Only shrinks, never enlarges, and keeps the proportions: 800 x 600 at width 96 becomes 96 x
  // 72. The minimum of 1 keeps a very flat image from rounding to height 0. If the reader can't
  // tell the size beforehand, the image is decoded in full.
  if (size.isValid() && size.width() > width) {
    reader.setScaledSize(QSize(width, std::max(1, int(std::lround(double(size.height()) * width / size.width())))));
  }
  QImage image = reader.read();
  if (image.isNull()) {
    platform::logLine("[deep_sky] photo asset " + record.imageFile + " not shown: " + reader.errorString().toStdString());
    return std::nullopt;
  }
  return image;
}

}  // namespace

int deepSkyThumbnailDecodeWidth(double devicePixelRatio) {
  // Rounds up so the image is not short of physical pixels: a ratio of 1.25 gives 60, and 1.1
  // gives 53 from 52.8.
  return static_cast<int>(std::ceil(devicePixelRatio * DeepSkyThumbnail::kSize));
}

DeepSkyThumbnail::DeepSkyThumbnail(const common::DeepSkyObject& object, QWidget* parent)
    : QWidget(parent), typeCode_(object.type) {
  setObjectName("deepSkyThumbnail");
  setFixedSize(kSize, kSize);
  platform::ui::Theme::repaintOnChange(this);
  const DeepSkyImageRecord* record = imageRecordFor(object);
  if (record == nullptr) return;
  const int width = deepSkyThumbnailDecodeWidth(devicePixelRatioF());
  if (isBundledThumbnail(*record)) {
    assetPhoto_ = readAssetPhoto(*record, width);
    // Returns even when decoding failed; the empty assetPhoto_ then leads painting to the type
    // icon, not to a photo view.
    return;
  }
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  photoView_ = new DeepSkyPhotoView(*record, typeCode_, width, this);
  photoView_->setClipRadius(kCornerRadius);
  layout->addWidget(photoView_);
}

void DeepSkyThumbnail::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  QPainterPath square;
  square.addRoundedRect(QRectF(rect()), kCornerRadius, kCornerRadius);
  painter.fillPath(square, Qt::black);
  if (photoView_ != nullptr) return;  // the photo view draws over the black
  painter.setClipPath(square);
  if (!assetPhoto_) {
    paintDeepSkyTypeIcon(painter, QRectF(rect()), typeCode_, this);
    return;
  }
  // Fits the whole image and centres it, leaving black bars: 96 x 72 becomes 48 x 36, drawn 6
  // pixels from the top.
  const QSizeF fitted = QSizeF(assetPhoto_->size()).scaled(QSizeF(size()), Qt::KeepAspectRatio);
  painter.drawImage(QRectF(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted),
                    *assetPhoto_);
}

}  // namespace orvane::planning
