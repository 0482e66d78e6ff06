#include "weather/shared_views/transit_track_painter.h"

#include <QPainterPath>
#include <QPen>
#include <algorithm>
#include <optional>

namespace orvane::weather {
namespace {

QColor withOpacity(QColor c, double opacity) {
  c.setAlphaF(static_cast<float>(opacity));
  return c;
}

bool samePoints(const TransitTrack& a, const TransitTrack& b) {
  if (a.points.size() != b.points.size() || a.closestIndex != b.closestIndex || a.discRadius != b.discRadius)
    return false;
  for (std::size_t i = 0; i < a.points.size(); ++i) {
    const TransitTrackPoint& p = a.points[i];
    const TransitTrackPoint& q = b.points[i];
    if (p.x != q.x || p.y != q.y || p.separation != q.separation) return false;
  }
  return true;
}

}  // namespace

void TransitTrackPainter::paint(QPainter& painter, const QSizeF& size) const {
  const double width = size.width();
  const double height = size.height();
  const QPointF centre(width / 2, height / 2);
  const double plotRadius = std::min(width, height) / 2 - kTransitPlotMargin;
  if (plotRadius <= 0) return;

  const bool hasClosest =
      !track.points.empty() && track.closestIndex >= 0 && track.closestIndex < static_cast<int>(track.points.size());
  const std::optional<double> closest =
      hasClosest ? std::optional<double>(track.points[static_cast<std::size_t>(track.closestIndex)].separation)
                 : std::nullopt;
  const double r = track.discRadius;
  const double scale = plotRadius / transitHalfSpan(closest, objectSize, r);
  const auto at = [&](const TransitTrackPoint& p) { return QPointF(centre.x() + p.x * scale, centre.y() - p.y * scale); };

  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setClipRect(QRectF(0, 0, width, height));

  painter.setPen(QPen(withOpacity(crossColour, 0.5), 1));
  painter.drawLine(QPointF(width / 2, kTransitPlotMargin), QPointF(width / 2, height - kTransitPlotMargin));
  painter.drawLine(QPointF(kTransitPlotMargin, height / 2), QPointF(width - kTransitPlotMargin, height / 2));

  painter.setBrush(Qt::NoBrush);
  const double contactRadius = (objectSize + r) * scale;
  if (contactRadius > 2 && contactRadius < 1.5 * plotRadius) {
    painter.setPen(QPen(withOpacity(pathColour, 0.5), 1));
    painter.drawEllipse(centre, contactRadius, contactRadius);
  }

  const double discRadius = std::max(3.0, r * scale);
  painter.setPen(Qt::NoPen);
  painter.setBrush(discColour);
  painter.drawEllipse(centre, discRadius, discRadius);

  if (!track.points.empty()) {
    QPainterPath path(at(track.points.front()));
    for (std::size_t i = 1; i < track.points.size(); ++i) path.lineTo(at(track.points[i]));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(pathColour, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(path);

    painter.setPen(QPen(markerColour, 1.5));
    painter.drawEllipse(at(track.points.front()), 4.0, 4.0);
    if (hasClosest) {
      painter.setPen(Qt::NoPen);
      painter.setBrush(pathColour);
      painter.drawEllipse(at(track.points[static_cast<std::size_t>(track.closestIndex)]), 4.5, 4.5);
    }
  }
  painter.restore();
}

bool TransitTrackPainter::shouldRepaint(const TransitTrackPainter& old) const {
  return !samePoints(track, old.track) || objectSize != old.objectSize || discColour != old.discColour ||
         pathColour != old.pathColour || crossColour != old.crossColour || markerColour != old.markerColour;
}

}  // namespace orvane::weather
