#include "user_data/markers/ui/marker_icon_tile.h"

#include <QPainter>

#include "platform/ui/theme.h"
#include "user_data/markers/core/marker_icon_color.h"
#include "user_data/markers/ports.h"

namespace orvane::user_data {

using platform::ui::Theme;

namespace {

constexpr double kRadius = 10;
constexpr double kSelectedFill = 0.12;

// The image at the path scaled to `size` and filled with `color` where it is
// not transparent; null when there is no image or it does not load.
QPixmap tintedImage(const QString& path, int size, QColor color, double devicePixelRatio) {
  QPixmap source(path);
  if (source.isNull()) return {};
  QPixmap tinted(QSize(size, size) * devicePixelRatio);
  tinted.setDevicePixelRatio(devicePixelRatio);
  tinted.fill(Qt::transparent);
  QPainter painter(&tinted);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawPixmap(QRect(0, 0, size, size), source);
  painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
  painter.fillRect(QRect(0, 0, size, size), color);
  return tinted;
}

}  // namespace

QColor markerIconQColor(int iconId) { return QColor::fromRgb(markerIconColor(iconId)); }

QPixmap tintedMarkerIconImage(int iconId, int size, double devicePixelRatio) {
  const auto& assetPath = markerBulkEditPort.get().markerIconAssetPath;
  if (!assetPath) return {};
  const std::optional<QString> path = assetPath(iconId);
  if (!path) return {};
  return tintedImage(*path, size, markerIconQColor(iconId), devicePixelRatio);
}

MarkerIconTile::MarkerIconTile(int iconId, bool selected, std::function<void(int iconId)> onTap, QWidget* parent)
    : QAbstractButton(parent), iconId_(iconId), selected_(selected) {
  setObjectName(QStringLiteral("icon/%1").arg(iconId));
  setFixedSize(kSize, kSize);
  setCursor(Qt::PointingHandCursor);
  Theme::repaintOnChange(this);
  image_ = tintedMarkerIconImage(iconId, kImageSize, devicePixelRatioF());
  if (onTap) connect(this, &QAbstractButton::clicked, this, [this, onTap = std::move(onTap)] { onTap(iconId_); });
}

void MarkerIconTile::paintEvent(QPaintEvent*) {
  const auto& colors = Theme::of(this).colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QColor fill = colors.surface;
  if (selected_) {
    fill = colors.accent;
    fill.setAlphaF(kSelectedFill);
  }
  painter.setPen(QPen(selected_ ? colors.accent : colors.border, 1));
  painter.setBrush(fill);
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
  if (!image_.isNull()) {
    const int inset = (kSize - kImageSize) / 2;
    painter.drawPixmap(inset, inset, image_);
    return;
  }
  painter.setPen(Qt::NoPen);
  painter.setBrush(markerIconQColor(iconId_));
  const double inset = (kSize - kDotSize) / 2.0;
  painter.drawEllipse(QRectF(inset, inset, kDotSize, kDotSize));
}

}  // namespace orvane::user_data
