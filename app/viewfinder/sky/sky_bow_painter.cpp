/*
 * Draws a bow as rings of short straight lines. Each band gives a ring its radius, colour and
 * opacity; the ring's directions are projected through the dome one by one and neighbouring points
 * are joined. The painter's state is saved once around all bands, since each ring sets its own
 * pen.
 */
#include "viewfinder/sky/sky_bow_painter.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <optional>

#include "viewfinder/sky/core/sky_bow_bands.h"

namespace orvane::viewfinder {
namespace {

void paintBowRing(QPainter& painter, const SkyDomeFrame& dome, double antiAltitude, double antiAzimuth,
                  const SkyBowBand& band, double strokeWidth) {
  QColor colour = QColor::fromRgb(band.colour);
  colour.setAlpha(static_cast<int>(std::lround(std::clamp(band.opacity, 0.0, 1.0) * 255)));
  QPen pen(colour, strokeWidth);
  pen.setCapStyle(Qt::RoundCap);
  painter.setPen(pen);
  std::optional<QPointF> previous;
  for (const std::optional<common::SkyDirection>& direction : skyBowRingDirections(antiAltitude, antiAzimuth, band.radius)) {
    if (!direction) {
      // Forgetting the last point keeps the next visible one from being joined across the gap.
      previous.reset();
      continue;
    }
    const common::PlanePoint p = dome.project(direction->altitude, direction->azimuth);
    const QPointF point(p.x, p.y);
    // At a dome scale of 100 px a step of 200 px or more is not drawn, but its end still starts
    // the next line.
    if (previous && std::hypot(point.x() - previous->x(), point.y() - previous->y()) < 2 * dome.scale) {
      painter.drawLine(*previous, point);
    }
    previous = point;
  }
}

}  // namespace

void paintSkyBowBands(QPainter& painter, const SkyDomeFrame& dome, bool moonbow, bool secondary, double antiAltitude,
                      double antiAzimuth) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const double width = skyBowStrokeWidth(dome.scale);
  for (const SkyBowBand& band : skyBowBands(moonbow, secondary)) {
    paintBowRing(painter, dome, antiAltitude, antiAzimuth, band, width);
  }
  painter.restore();
}

}  // namespace orvane::viewfinder
