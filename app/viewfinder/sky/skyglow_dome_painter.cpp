/*
 * Paints two things onto the sky dome: the glow of city lights and the line of the terrain
 * horizon. Both take altitudes and azimuths through the dome's projection and measure against its
 * scale, so they grow with the dome.
 */
#include "viewfinder/sky/skyglow_dome_painter.h"

#include <QPainter>
#include <cmath>
#include <optional>

#include "viewfinder/sky/core/skyglow_glow_dots.h"
#include "viewfinder/sky/sky_effect_layer.h"

namespace orvane::viewfinder {

void paintSkyglowDome(QPainter& painter, const SkyDomeFrame& dome, std::span<const double> glow, double level) {
  const std::vector<SkyglowGlowDot> dots = skyglowGlowDots(glow, level);
  if (dots.empty()) return;
  // Every dot has the same blur and adds onto what is below, so the dots are
  // added up first and blurred together.
  paintBlurredSkyLayer(painter, dome, 0.03 * dome.scale, QPainter::CompositionMode_Plus, [&](QPainter& layer) {
    // Set inside the layer too, so that overlapping dots brighten each other before the blur.
    layer.setCompositionMode(QPainter::CompositionMode_Plus);
    layer.setPen(Qt::NoPen);
    for (const SkyglowGlowDot& dot : dots) {
      const common::PlanePoint at = dome.project(dot.altitude, dot.azimuth);
      // A direction without a finite place on screen has no dot.
      if (!std::isfinite(at.x) || !std::isfinite(at.y)) continue;
      layer.setBrush(QColor::fromRgba(dot.colour));
      const double radius = dot.radius * dome.scale;
      layer.drawEllipse(QPointF(at.x, at.y), radius, radius);
    }
  });
}

void paintHorizonLine(QPainter& painter, const SkyDomeFrame& dome, const std::vector<double>& horizon) {
  if (!isHorizonLineShown(horizon)) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  QPen pen(QColor(0x4A, 0x35, 0x20, static_cast<int>(std::lround(0.8 * 255))), 2.5);
  pen.setCapStyle(Qt::RoundCap);
  painter.setPen(pen);
  std::optional<QPointF> previous;
  const auto n = static_cast<double>(horizon.size());
  for (std::size_t i = 0; i < horizon.size(); ++i) {
    // The values spread evenly over the full circle: with 72 of them, index 18 lies at azimuth 90.
    const common::PlanePoint p = dome.project(horizon[i], 360.0 * static_cast<double>(i) / n);
    const QPointF point(p.x, p.y);
    // A point that is not finite also fails this comparison, so neither segment touching it is
    // drawn.
    if (previous && std::hypot(point.x() - previous->x(), point.y() - previous->y()) < dome.scale) {
      painter.drawLine(*previous, point);
    }
    // Moves on even after a skipped segment, so the line resumes on the far side of the seam.
    previous = point;
  }
  painter.restore();
}

}  // namespace orvane::viewfinder
