/*
 * Draws a POI marker with QPainter and returns it as PNG bytes, keeping each picture in a map for
 * later calls. Drawing uses logical units on a 30 x 30 square, and the painter's scale turns them
 * into device pixels. The layers go from back to front: wedge, halo, dot, centre.
 */
#include "planning/map_overlays/osm_poi_marker_image.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

#include "planning/map_overlays/core/osm_poi_rules.h"

namespace orvane::planning {
namespace {

constexpr double kSize = 30;
constexpr QPointF kCentre(15, 15);

std::string imageKey(const map::OsmPoi& poi, bool dark, double ratio, double span) {
  std::ostringstream key;
  // Rounding lets near spans share a picture: 59.6 and 60.2 both give 60, and the one drawn first
  // serves both.
  key << map::osmPoiKindName(poi.kind) << ':' << (dark ? "true" : "false") << ':' << ratio << ':'
      << std::lround(span);
  return key.str();
}

}  // namespace

std::string renderOsmPoiMarkerImage(const map::OsmPoi& poi, bool dark, double ratio) {
  // Shared by all calls and without a lock, so calls must not overlap on different threads.
  static std::map<std::string, std::string> images;
  const double span = poi.hasDirection() ? osmPoiViewSpan(poi) : 0;
  const std::string key = imageKey(poi, dark, ratio, span);
  if (const auto found = images.find(key); found != images.end()) return found->second;

  // Rounded up so that a fractional ratio cuts nothing off: 1.25 gives 37.5, hence 38 pixels.
  const int pixels = static_cast<int>(std::ceil(kSize * ratio));
  QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.scale(ratio, ratio);
  const QColor colour = QColor::fromRgba(osmPoiKindColour(poi.kind));
  if (span > 0) {
    // A span of 4 is widened to 10 to stay visible. One of 90 starts at 135 and ends at 45, even
    // on both sides of 12 o'clock.
    const double w = std::clamp(span, 10.0, 360.0);
    const QRectF circle(kCentre.x() - 14.5, kCentre.y() - 14.5, 29, 29);
    QPainterPath wedge;
    if (span >= 360) {
      wedge.addEllipse(circle);
    } else {
      wedge.moveTo(kCentre);
      // Qt counts angles anticlockwise from 3 o'clock: the wedge centred on
      // 12 o'clock starts at 90 + w/2 and sweeps w clockwise.
      wedge.arcTo(circle, 90 + w / 2, -w);
      wedge.closeSubpath();
    }
    QColor fill = colour;
    fill.setAlphaF(0.38);
    painter.fillPath(wedge, fill);
    QColor stroke = colour;
    stroke.setAlphaF(0.85);
    painter.setPen(QPen(stroke, 1.2));
    painter.drawPath(wedge);
  }
  painter.setPen(Qt::NoPen);
  painter.setBrush(dark ? QColor(Qt::white) : QColor(0x1B, 0x1B, 0x1B));
  // The halo's radius of 7 under the dot's 5.5 leaves a ring 1.5 wide.
  painter.drawEllipse(kCentre, 7, 7);
  painter.setBrush(colour);
  painter.drawEllipse(kCentre, 5.5, 5.5);
  if (poi.kind == map::OsmPoiKind::viewpoint) {
    painter.setBrush(QColor(Qt::white));
    painter.drawEllipse(kCentre, 2, 2);
  }
  // The painter must let go of the image before it is saved.
  painter.end();

  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return images.emplace(key, bytes.toStdString()).first->second;
}

}  // namespace orvane::planning
