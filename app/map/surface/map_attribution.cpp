#include "map/surface/map_attribution.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace orvane::map {

QString attributionTextFor(HomeMapStyle style) {
  using S = HomeMapStyle;
  const QString osm = QStringLiteral("© OpenStreetMap contributors");
  if (isAmapStyle(style)) return QStringLiteral("© AMap");
  if (isTencentStyle(style)) return QStringLiteral("© Tencent Maps");
  if (isBaiduStyle(style)) return QStringLiteral("© Baidu Maps");
  if (isGoogleStyle(style)) return QStringLiteral("© Google");
  if (isMapboxStyle(style) || style == S::windyOutdoors) return {};
  if (isMaptilerStyle(style)) return QStringLiteral("© MapTiler ") + osm;
  if (isThunderforestStyle(style)) return QStringLiteral("© Thunderforest, ") + osm;
  if (isEsriStyle(style)) return QStringLiteral("© Esri, Maxar, Earthstar Geographics");
  if (style == S::ignSatellite) return QStringLiteral("© IGN");
  if (isTiandituStyle(style)) return QStringLiteral("© 天地图");
  if (isGeovisStyle(style)) return QStringLiteral("© 星图地球");
  return osm;
}

MapAttribution::MapAttribution(HomeMapStyle style, QWidget* parent)
    : QWidget(parent), text_(attributionTextFor(style)) {
  setAttribute(Qt::WA_TranslucentBackground);
  // The font may be sized in pixels (no point size) or in points.
  QFont small = font();
  if (small.pixelSize() > 0) small.setPixelSize(std::max(8, int(small.pixelSize() * 0.8)));
  else small.setPointSizeF(std::max(6.0, small.pointSizeF() * 0.8));
  setFont(small);
  resize(sizeHint());
  setVisible(!text_.isEmpty());
}

QSize MapAttribution::sizeHint() const {
  const QFontMetrics metrics(font());
  return {metrics.horizontalAdvance(text_) + 12, metrics.height() + 4};
}

void MapAttribution::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing, true);
  QPainterPath pill;
  pill.addRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
  painter.fillPath(pill, QColor(255, 255, 255, 190));
  painter.setPen(QColor(0x33, 0x33, 0x33));
  painter.drawText(rect(), Qt::AlignCenter, text_);
}

}  // namespace orvane::map
