/*
 * Paints the aurora picture from an embedded image, or a generic glyph when the image cannot be
 * loaded.
 */
#include "home/catalogue/aurora_label_image.h"

#include <QImage>
#include <QPainter>

#include "platform/core/log.h"
#include "platform/ui/material_icons.h"

namespace orvane::home {

namespace {

constexpr const char* kAuroraLabelAsset = ":/orvane_cards/images/label_aurora.png";

const QImage& auroraLabelImage() {
  // Loaded on the first call and kept. A failed load is kept as well, so the missing image is
  // logged once and not at every paint.
  static const QImage image = [] {
    QImage loaded(QString::fromLatin1(kAuroraLabelAsset));
    if (loaded.isNull()) platform::logLine(std::string("[feature catalogue] image missing: ") + kAuroraLabelAsset);
    return loaded;
  }();
  return image;
}

}  // namespace

void paintAuroraLabelImage(QPainter& painter, const QColor& colour, double edge) {
  const QImage& image = auroraLabelImage();
  const QRectF square(0, 0, edge, edge);
  if (image.isNull()) {
    // A build without the cards' artwork shows the catalogue's generic
    // glyph, as for an entry without a picture.
    platform::ui::paintMaterialIcon(painter, square, "apps", colour, edge);
    return;
  }
  // The longer side fills the square and the other is centered: a 200 by 100 image with edge 24
  // becomes 24 by 12, placed 6 down.
  QSizeF fitted = QSizeF(image.size()).scaled(square.size(), Qt::KeepAspectRatio);
  const QRectF target(QPointF((edge - fitted.width()) / 2, (edge - fitted.height()) / 2), fitted);
  // Saving the state keeps the smoothing hint from leaking into the caller's later drawing.
  painter.save();
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(target, image);
  painter.restore();
}

}  // namespace orvane::home
