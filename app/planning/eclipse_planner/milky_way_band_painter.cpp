#include "planning/eclipse_planner/milky_way_band_painter.h"

#include <QBrush>
#include <QPainter>
#include <QPolygonF>
#include <QTransform>
#include <algorithm>
#include <array>
#include <cmath>

#include "planning/milky_way/core/galactic_alt_az_grid.h"
#include "planning/milky_way/milky_way_picture.h"
#include "platform/core/async.h"

namespace orvane::planning {
namespace {

// The affine map that takes the texture triangle t onto the canvas triangle p.
std::optional<QTransform> textureToCanvas(const std::array<QPointF, 3>& t, const std::array<QPointF, 3>& p) {
  const QPointF t1 = t[1] - t[0], t2 = t[2] - t[0];
  const double det = t1.x() * t2.y() - t2.x() * t1.y();
  if (std::abs(det) < 1e-12) return std::nullopt;
  const QPointF p1 = p[1] - p[0], p2 = p[2] - p[0];
  // M = [p1 p2] × inverse([t1 t2]).
  const double i11 = t2.y() / det, i12 = -t2.x() / det, i21 = -t1.y() / det, i22 = t1.x() / det;
  const double m11 = p1.x() * i11 + p2.x() * i21, m12 = p1.x() * i12 + p2.x() * i22;
  const double m21 = p1.y() * i11 + p2.y() * i21, m22 = p1.y() * i12 + p2.y() * i22;
  const double dx = p[0].x() - (m11 * t[0].x() + m12 * t[0].y());
  const double dy = p[0].y() - (m21 * t[0].x() + m22 * t[0].y());
  // QTransform maps (x, y) to (m11 x + m21 y + dx, m12 x + m22 y + dy).
  return QTransform(m11, m21, m12, m22, dx, dy);
}

void drawTexturedTriangle(QPainter& painter, QBrush& brush, const std::array<QPointF, 3>& texture,
                          const std::array<QPointF, 3>& canvas) {
  const std::optional<QTransform> map = textureToCanvas(texture, canvas);
  if (!map) return;
  brush.setTransform(*map);
  painter.setBrush(brush);
  painter.drawConvexPolygon(canvas.data(), 3);
}

}  // namespace

std::optional<QPointF> paintMilkyWayBand(QPainter& painter, const MilkyWayBandRequest& request) {
  const std::optional<QPointF> core = request.project(request.coreAltitude, request.coreAzimuth);
  const QImage* picture = currentMilkyWayImage();
  if (!picture) {
    platform::runDetached(milkyWayImageFuture());
    return core;
  }
  const std::shared_ptr<const GalacticGrid> grid = galacticAltAzGrid(
      request.time, request.latitudeStep, request.longitudeStep, request.latitude, request.longitude);
  const double width = picture->width(), height = picture->height();
  const auto texturePoint = [&](const GalacticGridPoint& g) {
    return QPointF((180 - g.l) / 360 * width, (90 - g.b) / 180 * height);
  };
  const auto canvasPoint = [&](const GalacticGridPoint& g) {
    const double altitude = request.liftBelowHorizon ? std::max(g.altitude, 0.0) : g.altitude;
    return request.project(altitude, g.azimuth);
  };

  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);  // neighbouring triangles meet without seams
  painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
  painter.setPen(Qt::NoPen);
  painter.setOpacity(painter.opacity() * std::clamp(request.opacity, 0, 255) / 255.0);
  QBrush brush(*picture);
  for (std::size_t r = 0; r + 1 < grid->size(); ++r) {
    const auto& upper = (*grid)[r];
    const auto& lower = (*grid)[r + 1];
    for (std::size_t i = 0; i + 1 < upper.size() && i + 1 < lower.size(); ++i) {
      const std::array<const GalacticGridPoint*, 4> corners{&upper[i], &upper[i + 1], &lower[i + 1], &lower[i]};
      if (request.liftBelowHorizon &&
          std::all_of(corners.begin(), corners.end(), [](const auto* g) { return g->altitude < 0; })) {
        continue;
      }
      std::array<QPointF, 4> canvas;
      bool projected = true;
      for (std::size_t c = 0; c < 4 && projected; ++c) {
        const std::optional<QPointF> point = canvasPoint(*corners[c]);
        projected = point.has_value();
        if (point) canvas[c] = *point;
      }
      if (!projected) continue;
      if (request.largestTriangle) {
        const auto [minX, maxX] = std::minmax({canvas[0].x(), canvas[1].x(), canvas[2].x(), canvas[3].x()});
        const auto [minY, maxY] = std::minmax({canvas[0].y(), canvas[1].y(), canvas[2].y(), canvas[3].y()});
        if (maxX - minX > request.largestTriangle->width() || maxY - minY > request.largestTriangle->height()) continue;
      }
      std::array<QPointF, 4> texture;
      for (std::size_t c = 0; c < 4; ++c) texture[c] = texturePoint(*corners[c]);
      drawTexturedTriangle(painter, brush, {texture[0], texture[1], texture[2]}, {canvas[0], canvas[1], canvas[2]});
      drawTexturedTriangle(painter, brush, {texture[0], texture[2], texture[3]}, {canvas[0], canvas[2], canvas[3]});
    }
  }
  painter.restore();
  return core;
}

}  // namespace orvane::planning
