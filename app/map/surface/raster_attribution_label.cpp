/*
 * Builds the credit line shown over a raster map and paints it on a translucent plate. The style
 * is matched to a provider name once, at construction, and the name goes into a localised sentence
 * when a localisation scope is found from the parent, or into an English one otherwise. Measuring
 * and painting both use the text stored then, so another style or language needs a new label.
 */
#include "map/surface/raster_attribution_label.h"

#include <QFontMetrics>
#include <QPainter>

#include "common/l10n/message_lookup.h"
#include "platform/ui/theme.h"

namespace orvane::map {
namespace {

constexpr int kFontSize = 10;
constexpr double kPlateOpacity = 0.78;

QFont labelFont(QFont font) {
  font.setPixelSize(kFontSize);
  return font;
}

QString attributionText(const QWidget* context, HomeMapStyle style) {
  const std::string name = rasterAttributionName(style);
  // A map built outside a localised page (tests, benchmarks) shows the English text.
  const auto* scope = common::LocalizationScope::nearest(context);
  if (scope == nullptr || !scope->viviz()) return QStringLiteral("Map data © ") + QString::fromStdString(name);
  return QString::fromStdString(
      scope->viviz()->formatMessage("raster_map_attribution", {{"source", common::MessageArgument(name)}}));
}

}  // namespace

std::string rasterAttributionName(HomeMapStyle style) {
  using S = HomeMapStyle;
  // The family tests come before the switch, which therefore sees only styles that none of them
  // claimed. A style unknown to both is credited to OpenStreetMap.
  if (isAmapStyle(style)) return "AMap";
  if (isTencentStyle(style)) return "Tencent";
  if (isBaiduStyle(style)) return "Baidu";
  if (isGoogleStyle(style)) return "Google";
  if (isMapboxStyle(style)) return "Mapbox";
  if (isMaptilerStyle(style)) return "MapTiler";
  if (isThunderforestStyle(style)) return "Thunderforest · OpenStreetMap contributors";
  if (isEsriStyle(style)) return "Esri";
  if (isTiandituStyle(style)) return "天地图";
  if (isGeovisStyle(style)) return "星图地球";
  switch (style) {
    case S::ignSatellite: return "IGN";
    case S::windyOutdoors: return "Windy";
    default: return "OpenStreetMap contributors";
  }
}

RasterAttributionLabel::RasterAttributionLabel(HomeMapStyle style, QWidget* parent)
    : QWidget(parent), text_(attributionText(parent, style)) {
  setObjectName(QStringLiteral("raster_attribution_label"));
  setAttribute(Qt::WA_TranslucentBackground);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFont(labelFont(font()));
  // This must follow setFont(), since sizeHint() measures with the widget's current font.
  resize(sizeHint());
}

QSize RasterAttributionLabel::sizeHint() const {
  const QFontMetrics metrics(font());
  // The text gets 6 pixels of room on the left and right and 2 above and below: 100 by 12 becomes
  // 112 by 16.
  return {metrics.horizontalAdvance(text_) + 12, metrics.height() + 4};
}

void RasterAttributionLabel::paintEvent(QPaintEvent*) {
  const auto& colors = platform::ui::Theme::of(this).colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing, true);
  QColor plate = colors.surface;
  plate.setAlphaF(kPlateOpacity);
  painter.setPen(Qt::NoPen);
  painter.setBrush(plate);
  painter.drawRoundedRect(QRectF(rect()), 6, 6);
  painter.setPen(colors.dimText);
  painter.drawText(rect(), Qt::AlignCenter, text_);
}

}  // namespace orvane::map
