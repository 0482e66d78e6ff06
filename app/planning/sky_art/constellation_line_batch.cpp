/*
 * Collects trimmed line segments into one path and strokes that path three times for a glow.
 * Segments are added first; drawing leaves the batch unchanged, so a new frame needs a new batch.
 */
#include "planning/sky_art/constellation_line_batch.h"

#include <QPen>
#include <algorithm>
#include <cmath>

namespace orvane::planning {

namespace {

bool finite(QPointF p) { return std::isfinite(p.x()) && std::isfinite(p.y()); }

}  // namespace

void addConstellationSegment(ConstellationLineBatch& batch, QPointF a, QPointF b) {
  if (!finite(a) || !finite(b)) return;
  const QPointF d = b - a;
  const double length = std::hypot(d.x(), d.y());
  if (length < 3) return;
  // A 10 px segment loses 1.2 px at each end; from 12.5 px on the loss stays at 1.5 px.
  const double inset = std::min(0.12 * length, 1.5);
  const QPointF e = d / length;
  batch.path.moveTo(a + e * inset);
  batch.path.lineTo(b - e * inset);
  batch.empty = false;
}

void drawConstellationLines(const ConstellationLineBatch& batch, QPainter& canvas, double opacity, double lineWidth) {
  const double o = std::clamp(opacity, 0.0, 1.0);
  if (batch.empty || o == 0 || lineWidth <= 0) return;
  // The passes add up along the middle of a line: at full opacity its alpha is 1 - 0.955 * 0.925 *
  // 0.34, about 0.7.
  const struct {
    double extraWidth;
    double alpha;
  } passes[] = {{2.4, 0.045}, {1.2, 0.075}, {0, 0.66}};
  canvas.save();
  canvas.setRenderHint(QPainter::Antialiasing);
  canvas.setBrush(Qt::NoBrush);
  for (const auto& pass : passes) {
    QColor colour(139, 203, 185);
    colour.setAlphaF(pass.alpha * o);
    canvas.setPen(QPen(colour, lineWidth + pass.extraWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    canvas.drawPath(batch.path);
  }
  canvas.restore();
}

}  // namespace orvane::planning
