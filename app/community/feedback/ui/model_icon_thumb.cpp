/*
 * Paints a small fixed-size picture for a marker icon, choosing among three looks: a place symbol
 * without an icon id, the icon's picture when it loads, and otherwise a dot in its category
 * colour. Scaled pictures are shared by all thumbs through a cache.
 */
#include "community/feedback/ui/model_icon_thumb.h"

#include <QPainter>
#include <map>
#include <utility>

#include "common/settings/argb_color_qt.h"
#include "common/settings/theme_state.h"
#include "community/feedback/core/model_icon_colour.h"
#include "platform/ui/material_icons.h"
#include "user_data/lists/core/marker_icons.h"

namespace orvane::community {

namespace {

// The cache key includes the pixel ratio, so screens of different density get their own copies. A
// picture that fails to load is cached as null and not tried again.
QPixmap iconPicture(std::int64_t iconId, qreal ratio) {
  static std::map<std::pair<std::int64_t, qreal>, QPixmap> pictures;
  const auto key = std::make_pair(iconId, ratio);
  auto found = pictures.find(key);
  if (found == pictures.end()) {
    QPixmap picture(QString::fromStdString(":/" + user_data::markerIconAssetPath(iconId)));
    if (!picture.isNull()) {
      // At a ratio of 2 the picture is scaled to twice kSize in pixels, then marked with that
      // ratio so that it still measures kSize in layout units.
      const int pixels = static_cast<int>(ModelIconThumb::kSize * ratio);
      picture = picture.scaled(pixels, pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
      picture.setDevicePixelRatio(ratio);
    }
    found = pictures.emplace(key, std::move(picture)).first;
  }
  return found->second;
}

}  // namespace

ModelIconThumb::ModelIconThumb(std::optional<std::int64_t> iconId, QWidget* parent)
    : QWidget(parent), iconId_(iconId) {
  setFixedSize(kSize, kSize);
}

QPixmap ModelIconThumb::picture() const { return iconId_ ? iconPicture(*iconId_, devicePixelRatioF()) : QPixmap(); }

void ModelIconThumb::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const auto& palette = common::currentPalette();
  if (!iconId_) {
    painter.setFont(platform::ui::materialIconFont(28));
    painter.setPen(common::toQColor(palette.dimText));
    painter.drawText(rect(), Qt::AlignCenter, platform::ui::materialIcon("place"));
    return;
  }
  const QPixmap image = picture();
  if (!image.isNull()) {
    // The widget's size is in logical units, so centring needs the picture's logical size, not its
    // pixel count.
    const QSizeF size = image.deviceIndependentSize();
    painter.drawPixmap(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), image);
    return;
  }
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor::fromRgb(modelIconCategoryColour(*iconId_)));
  painter.drawEllipse(rect().adjusted(6, 6, -6, -6));
}

}  // namespace orvane::community
