#include "map/surface/polyline_stroke_cache.h"

#include <QPainterPathStroker>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <algorithm>

#include "map/surface/core/screen_polyline.h"

namespace orvane::map {
namespace {

// The lines are stroked on this many threads at most, this one among them.
constexpr int kMostThreads = 4;

PolylineStrokeCache::Stroke strokeOf(const MapPolyline& line, const std::vector<common::PlanePoint>& points, double zoom,
                                     double rotationDeg) {
  PolylineStrokeCache::Stroke stroke;
  if (points.size() < 2) return stroke;
  stroke.anchor = points.front();
  const auto [least, most] =
      std::minmax_element(points.begin(), points.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
  stroke.minX = least->x;
  stroke.maxX = most->x;
  // A camera on the first point over an empty viewport: the screen points
  // are then pixels about that point.
  const MapCamera about{.centre = stroke.anchor, .zoom = zoom, .rotationDeg = rotationDeg};
  const auto thinned = screenPolyline(about, {0, 0}, points, false);
  if (thinned.size() < 2) return stroke;
  QPainterPath path;
  path.moveTo(thinned.front().x, thinned.front().y);
  for (std::size_t p = 1; p < thinned.size(); ++p) path.lineTo(thinned[p].x, thinned[p].y);
  QPainterPathStroker pen;
  pen.setWidth(line.width);
  pen.setCapStyle(Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  stroke.outline = pen.createStroke(path);
  return stroke;
}

}  // namespace

const std::vector<PolylineStrokeCache::Stroke>& PolylineStrokeCache::at(
    double zoom, double rotationDeg, const std::vector<MapPolyline>& lines,
    const std::vector<std::vector<common::PlanePoint>>& world) {
  const Key key{zoom, rotationDeg};
  if (key_ == key && strokes_.size() == world.size()) return strokes_;
  strokes_.assign(world.size(), Stroke{});
  // Every n-th line on one thread, so that each takes long and short lines alike.
  QThreadPool& pool = *QThreadPool::globalInstance();
  const auto threads = static_cast<std::size_t>(
      std::clamp(std::min(pool.maxThreadCount(), static_cast<int>(world.size() / 2)), 1, kMostThreads));
  const auto strokeEvery = [&](std::size_t first) {
    for (std::size_t i = first; i < world.size(); i += threads) strokes_[i] = strokeOf(lines[i], world[i], zoom, rotationDeg);
  };
  QSemaphore stroked;
  int started = 0;
  std::vector<std::size_t> here{0};
  for (std::size_t first = 1; first < threads; ++first) {
    if (pool.tryStart([&strokeEvery, &stroked, first] {
          strokeEvery(first);
          stroked.release();
        })) {
      ++started;
    } else {
      here.push_back(first);
    }
  }
  for (const std::size_t first : here) strokeEvery(first);
  stroked.acquire(started);
  key_ = key;
  return strokes_;
}

}  // namespace orvane::map
