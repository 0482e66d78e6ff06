/*
 * Renders the badge of a marker icon to PNG bytes, with one cache for decoded pictures and one for
 * finished badges. A request first looks for its key among the finished badges; on a miss it asks
 * the layer port for the picture's name, loads the picture, paints it in the colours of the badge
 * style and stores the bytes.
 */
#include "user_data/server_markers/marker_badge.h"

#include <QImageReader>
#include <map>
#include <optional>
#include <stdexcept>
#include <utility>

#include "common/widgets/painters/marker_badge_painter.h"
#include "common/widgets/painters/png_encoding.h"
#include "user_data/server_markers/ports.h"

namespace orvane::user_data {
namespace {

// fromRgba keeps the alpha byte, which the QColor constructor for a QRgb ignores; the faded white
// 0x99FFFFFF depends on it.
QColor colourOf(std::uint32_t argb) { return QColor::fromRgba(argb); }

}  // namespace

QCoro::Task<QImage> loadMarkerIconImage(std::string name) {
  static std::map<std::string, QImage> cache;
  if (const auto found = cache.find(name); found != cache.end()) {
    // A copy: co_return would move the cached image out.
    const QImage cached = found->second;
    co_return cached;
  }
  const QString asset = QString::fromStdString(":/assets/markers/" + name + ".png");
  QImageReader reader(asset);
  const QImage image = reader.read();
  if (image.isNull()) {
    // Thrown before the picture is cached, so a later request tries to read it again.
    throw std::runtime_error("marker icon " + asset.toStdString() + " cannot be read: " +
                             reader.errorString().toStdString());
  }
  cache.emplace(name, image);
  co_return image;
}

QCoro::Task<QByteArray> renderMarkerBadge(int iconId, double pixelRatio, MarkerBadgeOptions options) {
  static std::map<std::string, QByteArray> cache;
  const std::string key = markerBadgeKey(iconId, pixelRatio, options);
  if (const auto found = cache.find(key); found != cache.end()) {
    const QByteArray cached = found->second;
    co_return cached;
  }

  std::optional<std::string> iconName;
  // Without a name, from an empty port member or an id that has none, the icon stays a null image.
  if (const auto& name = serverMarkerLayerPort.get().markerIconAssetName) iconName = name(iconId);
  QImage icon;
  if (iconName) {
    auto loading = loadMarkerIconImage(*iconName);
    icon = co_await std::move(loading);
  }

  const common::MarkerBadgeLook look{
      .ring = colourOf(markerCategoryColour(iconId)),
      .inner = colourOf(markerBadgeInnerColour(iconId, options)),
      .iconTint = colourOf(markerBadgeIconTint(iconId, options)),
      .opacity = options.opacity,
  };
  const QByteArray bytes = common::encodePng(common::paintMarkerBadge(icon, look, pixelRatio));
  cache.emplace(key, bytes);
  co_return bytes;
}

}  // namespace orvane::user_data
