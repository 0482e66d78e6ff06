#include "planning/eclipse_planner/milky_way_band_painter.h"

#include <QBrush>
#include <QPainter>
#include <QPolygonF>
#include <QTransform>
#include <algorithm>
#include <array>
#include <cmath>

#include "planning/eclipse_planner/core/milky_way_texture_mesh.h"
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

// The picture with every pixel's alpha multiplied by `multiplier` and
// saturated at opaque; the last one is kept, as a view repaints with one factor.
const QImage& scaledAlphaPicture(const QImage& picture, double multiplier) {
  static qint64 key = 0;
  static double factor = -1;
  static QImage scaled;
  if (key != picture.cacheKey() || factor != multiplier || scaled.isNull()) {
    scaled = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < scaled.height(); ++y) {
      auto* line = reinterpret_cast<QRgb*>(scaled.scanLine(y));
      for (int x = 0; x < scaled.width(); ++x) {
        const int alpha = static_cast<int>(std::lround(std::min(255.0, qAlpha(line[x]) * multiplier)));
        line[x] = qRgba(qRed(line[x]), qGreen(line[x]), qBlue(line[x]), alpha);
      }
    }
    key = picture.cacheKey();
    factor = multiplier;
  }
  return scaled;
}

QPointF toQt(const MeshPoint& p) { return {p.x, p.y}; }

}  // namespace

std::optional<QPointF> drawMilkyWayTexture(QPainter& painter, const MilkyWayBandRequest& request) {
  const std::optional<QPointF> core = request.project(request.coreAltitude, request.coreAzimuth);
  const QImage* picture = currentMilkyWayImage();
  if (!picture) {
    platform::runDetached(milkyWayImageFuture());
    return core;
  }
  // A NaN or non-positive multiplier leaves nothing visible.
  const double multiplier = textureAlphaMultiplier(request.opacity, request.opacityFactor);
  if (!(multiplier > 0)) return core;
  const std::shared_ptr<const GalacticGrid> grid = galacticAltAzGrid(
      request.time, request.latitudeStep, request.longitudeStep, request.latitude, request.longitude);
  MilkyWayMeshOptions options{
      .project = [&request](double altitude, double azimuth) -> std::optional<MeshPoint> {
        const std::optional<QPointF> point = request.project(altitude, azimuth);
        if (!point) return std::nullopt;
        return MeshPoint{point->x(), point->y()};
      },
      .clampToHorizon = request.liftBelowHorizon};
  if (request.largestTriangle) {
    options.maxSpanX = request.largestTriangle->width();
    options.maxSpanY = request.largestTriangle->height();
  }
  if (request.keepCell) options.keepCell = [&request](const MeshPoint& p) { return request.keepCell(toQt(p)); };
  const std::vector<MilkyWayMeshCell> cells =
      milkyWayTextureMesh(*grid, picture->width(), picture->height(), options);

  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);  // neighbouring triangles meet without seams
  painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
  painter.setPen(Qt::NoPen);
  // Exactly 1 fades the picture as a whole; another factor scales each
  // pixel's alpha, so that a factor above 1 lifts faint parts until opaque.
  QBrush brush(request.opacityFactor == 1 ? *picture : scaledAlphaPicture(*picture, multiplier));
  if (request.opacityFactor == 1) painter.setOpacity(painter.opacity() * multiplier);
  for (const MilkyWayMeshCell& cell : cells) {
    for (std::size_t t = 0; t < 6; t += 3) {
      drawTexturedTriangle(painter, brush, {toQt(cell.texture[t]), toQt(cell.texture[t + 1]), toQt(cell.texture[t + 2])},
                           {toQt(cell.positions[t]), toQt(cell.positions[t + 1]), toQt(cell.positions[t + 2])});
    }
  }
  painter.restore();
  return core;
}

}  // namespace orvane::planning
