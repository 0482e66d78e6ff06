/*
 * Projects the points of each polyline and strokes the runs that can be shown as a single path per
 * line.
 */
#include "viewfinder/scene/scene_polyline_drawing.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include "viewfinder/scene/core/scene_projection.h"

namespace orvane::viewfinder {

void drawScenePolylines(QPainter& painter, const ViewProjection& projection, const std::vector<ScenePolyline>& lines,
                        double width) {
  for (const ScenePolyline& line : lines) {
    QPainterPath path;
    // True while the previous point was shown. If the third of five points cannot be shown, the
    // path joins 1 to 2 and 4 to 5.
    bool open = false;
    for (const ScenePoint& p : line.points) {
      const auto s = projectWorldPoint(projection, p.east, p.north, p.up);
      if (!s) {
        open = false;
        continue;
      }
      if (open) {
        path.lineTo(s->x, s->y);
      } else {
        path.moveTo(s->x, s->y);
        open = true;
      }
    }
    // A lone shown point leaves only a move in the path, which counts as empty, so no dot is
    // drawn.
    if (path.isEmpty()) continue;
    QPen pen(line.colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.strokePath(path, pen);
  }
}

}  // namespace orvane::viewfinder
