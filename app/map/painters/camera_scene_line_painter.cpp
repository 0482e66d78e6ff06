/*
 * Draws the segments in two passes, a wide translucent black one as shadow and a narrower one in
 * colour. Main segments go through drawSegmentedLine and the others are cut into dashes by
 * dashPieces, so shadow and colour follow the same pieces. The gradient is built once per paint
 * and applies to main segments; without it they turn grey like the rest.
 */
#include "map/painters/camera_scene_line_painter.h"

#include <QPainter>

#include "map/painters/core/dash_pattern.h"
#include "map/painters/segmented_line.h"

namespace orvane::map {

std::optional<QLinearGradient> CameraSceneLinePainter::gradient() const {
  if (!f_.gradientColours || f_.gradientColours->size() < 2 || !f_.gradientStart || !f_.gradientEnd ||
      *f_.gradientStart == *f_.gradientEnd) {
    return std::nullopt;
  }
  QLinearGradient gradient(*f_.gradientStart, *f_.gradientEnd);
  const auto& colours = *f_.gradientColours;
  // Spaces the colours evenly: three land at 0, 0.5 and 1. The check for two colours above keeps
  // the divisor from being 0.
  for (std::size_t k = 0; k < colours.size(); ++k) gradient.setColorAt(double(k) / double(colours.size() - 1), colours[k]);
  return gradient;
}

void CameraSceneLinePainter::paint(QPainter& painter, QSizeF) const {
  if (f_.segments.empty()) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  const auto drawSegment = [&](const SightLineSegment& segment, const QPen& pen) {
    if (segment.isMain) {
      drawSegmentedLine(painter, QPointF(segment.start.x, segment.start.y), QPointF(segment.end.x, segment.end.y), pen);
      return;
    }
    painter.setPen(pen);
    for (const auto& dash : dashPieces(segment.start, segment.end)) {
      painter.drawLine(QPointF(dash.from.x, dash.from.y), QPointF(dash.to.x, dash.to.y));
    }
  };
  const QPen shadow(QColor(0, 0, 0, 102), 4.5, Qt::SolidLine, Qt::RoundCap);
  // All shadows come before any colour, or a later segment's shadow would darken a piece already
  // drawn. At 4.5 against 2.6 px, 0.95 px shows on either side.
  for (const auto& segment : f_.segments) drawSegment(segment, shadow);
  const auto shade = gradient();
  const QPen grey(QColor::fromRgb(0x999999), 2.6, Qt::SolidLine, Qt::RoundCap);
  for (const auto& segment : f_.segments) {
    if (segment.isMain && shade) {
      // Over opaque white, so that translucent gradient colours read the same on any map.
      drawSegment(segment, QPen(Qt::white, 2.6, Qt::SolidLine, Qt::RoundCap));
      drawSegment(segment, QPen(QBrush(*shade), 2.6, Qt::SolidLine, Qt::RoundCap));
    } else {
      drawSegment(segment, grey);
    }
  }
  painter.restore();
}

}  // namespace orvane::map
