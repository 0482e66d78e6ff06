/*
 * Draws a marker's icon in a small fixed box. The constructor gets the pixmap through picture(),
 * which shares decoded images between all instances, and paintEvent() fits it into the box or
 * draws a place icon when it is null.
 */
#include "user_data/lists/ui/marker_icon_asset.h"

#include <map>

#include <QPainter>

#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"
#include "user_data/lists/core/marker_icons.h"

namespace orvane::user_data {

MarkerIconAsset::MarkerIconAsset(std::optional<std::int64_t> iconId, QWidget* parent)
    : QWidget(parent), picture_(picture(iconId)) {
  setObjectName("markerIconAsset");
  setFixedSize(kBox, kBox);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

QPixmap MarkerIconAsset::picture(std::optional<std::int64_t> iconId) {
  // Keyed by the normalised id: a list shows a handful of pictures many times.
  static std::map<std::int64_t, QPixmap> pictures;
  const std::int64_t id = normalizeMarkerIconId(iconId);
  if (const auto found = pictures.find(id); found != pictures.end()) return found->second;
  const QPixmap loaded(QString::fromStdString(":/" + markerIconAssetPath(id)));
  // A failed load is stored too, as a null pixmap, so the same missing asset is not tried again
  // for each row.
  pictures.emplace(id, loaded);
  return loaded;
}

void MarkerIconAsset::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.setRenderHint(QPainter::Antialiasing);
  const double side = kBox * kPictureShare;
  const QRectF box((width() - side) / 2, (height() - side) / 2, side, side);
  if (picture_.isNull()) {
    platform::ui::paintMaterialIcon(painter, box, "place_outlined", platform::ui::Theme::of(this).colors().dimText,
                                    side);
    return;
  }
  QSizeF size = picture_.deviceIndependentSize();
  // Fits the picture without distorting it: the box side is 26 × 0.85 = 22.1, so a 40 × 20 picture
  // becomes 22.1 × 11.05 and is then centred.
  size.scale(box.size(), Qt::KeepAspectRatio);
  const QRectF target(box.center().x() - size.width() / 2, box.center().y() - size.height() / 2, size.width(),
                      size.height());
  painter.drawPixmap(target, picture_, QRectF(picture_.rect()));
}

}  // namespace orvane::user_data
