#include "map/surface/polyline_stroke_cache.h"

#include <QPainterPathStroker>
#include <algorithm>

#include "map/surface/core/screen_polyline.h"

namespace orvane::map {

const std::vector<PolylineStrokeCache::Stroke>& PolylineStrokeCache::at(
    double zoom, double rotationDeg, const std::vector<MapPolyline>& lines,
    const std::vector<std::vector<common::PlanePoint>>& world) {
  const Key key{zoom, rotationDeg};
  if (key_ == key && strokes_.size() == world.size()) return strokes_;
  strokes_.clear();
  strokes_.resize(world.size());
  for (std::size_t i = 0; i < world.size(); ++i) {
    const auto& points = world[i];
    if (points.size() < 2) continue;
    Stroke& stroke = strokes_[i];
    stroke.anchor = points.front();
    const auto [least, most] =
        std::minmax_element(points.begin(), points.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
    stroke.minX = least->x;
    stroke.maxX = most->x;
    // A camera on the first point over an empty viewport: the screen points
    // are then pixels about that point.
    const MapCamera about{.centre = stroke.anchor, .zoom = zoom, .rotationDeg = rotationDeg};
    const auto thinned = screenPolyline(about, {0, 0}, points, false);
    if (thinned.size() < 2) continue;
    QPainterPath path;
    path.moveTo(thinned.front().x, thinned.front().y);
    for (std::size_t p = 1; p < thinned.size(); ++p) path.lineTo(thinned[p].x, thinned[p].y);
    QPainterPathStroker pen;
    pen.setWidth(lines[i].width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    stroke.outline = pen.createStroke(path);
  }
  key_ = key;
  return strokes_;
}

}  // namespace orvane::map
