/*
 * Converts sky directions to pixels on a drawn canvas, and a closed ring of directions to
 * polylines ready for stroking. Positions come from the canvas mapping as fractions of its size
 * and are scaled by width and height. The ring is walked once round while points gather in a
 * current line, which is handed over at each cut; a direction without a position leaves a gap.
 */
#include "planning/photo_calculators/panorama/core/canvas_outline.h"

#include <algorithm>
#include <cmath>

namespace orvane::planning {

std::optional<CanvasPixel> canvasPixelForDirection(const PanoramaCanvas& canvas, double width, double height,
                                                   double azimuth, double elevation) {
  const auto p = pointForDirection(canvas, azimuth, elevation);
  if (!p) return std::nullopt;
  return CanvasPixel{p->u * width, p->v * height};
}

std::vector<CanvasPolyline> canvasOutlinePolylines(const PanoramaCanvas& canvas, const std::vector<LocalVector>& ring,
                                                   double width, double height) {
  std::vector<CanvasPolyline> lines;
  if (ring.empty()) return lines;
  const double longest = std::max(width, height);
  const bool seamCanvas = !canvas.isCircular() && canvas.horizontalSweep >= 360;
  const ShotFrame reference = canvas.referenceFrame();
  CanvasPolyline current;
  std::optional<CanvasPixel> previous;
  // A lone point makes no line and is dropped. The clear also makes the moved-from vector usable
  // again.
  const auto keep = [&] {
    if (current.size() >= 2) lines.push_back(std::move(current));
    current.clear();
  };
  // Once round and back to the first point: the ring is closed.
  for (size_t i = 0; i <= ring.size(); ++i) {
    const LocalVector& d = ring[i % ring.size()];
    const auto unit = pointForUnitDirection(canvas, reference, d);
    const auto point = unit ? std::optional(CanvasPixel{unit->u * width, unit->v * height}) : std::nullopt;
    if (!point) {
      keep();
      previous.reset();
      continue;
    }
    if (previous) {
      const CanvasPixel q = *previous;
      const double dx = point->x - q.x;
      if (seamCanvas && std::fabs(dx) > width / 2) {
        // Crossing the 0/360 seam: end at the near edge, start again at the far one.
        const double unwrapped = dx > 0 ? point->x - width : point->x + width;
        const double edge = dx > 0 ? 0 : width;
        const double crossing = q.y + (point->y - q.y) * (edge - q.x) / (unwrapped - q.x);
        current.push_back({edge, crossing});
        keep();
        current.push_back({width - edge, crossing});
      } else if (std::hypot(dx, point->y - q.y) > 0.35 * longest) {
        keep();
      }
    }
    current.push_back(*point);
    previous = point;
  }
  keep();
  return lines;
}

}  // namespace orvane::planning
