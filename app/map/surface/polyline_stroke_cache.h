#pragma once

#include <QPainterPath>
#include <optional>
#include <vector>

#include "common/geo/web_mercator.h"
#include "map/overlays/core/map_shapes.h"

namespace orvane::map {

// The outlines that the view's polylines stroke at one zoom and turn of the
// map, in pixels about each line's first point. Thinning and stroking depend
// only on where the points lie from each other, so every frame of a pan
// places these outlines instead of thinning and stroking each line again.
// Another zoom or turn makes them anew: thinning alone would survive a turn,
// but Qt's stroker shapes nearly straight joins a tenth of a pixel
// differently at another angle, and a frame should not depend on that. UI
// thread; the lines of a new zoom or turn are stroked on pool threads too.
class PolylineStrokeCache {
 public:
  struct Stroke {
    common::PlanePoint anchor{};  // the line's first point, world pixels at zoom 0
    double minX = 0;              // the line's extent across the world, at zoom 0
    double maxX = 0;
    QPainterPath outline;  // empty for a line that thins to less than a segment
  };

  // Forgets the outlines: the lines or their projection changed.
  void clear() { key_.reset(); }

  // One outline per line, for lines given in world pixels at zoom 0 with
  // their pens; made when the zoom or turn differs from the last call's.
  const std::vector<Stroke>& at(double zoom, double rotationDeg, const std::vector<MapPolyline>& lines,
                                const std::vector<std::vector<common::PlanePoint>>& world);

 private:
  struct Key {
    double zoom = 0;
    double rotationDeg = 0;
    friend bool operator==(const Key&, const Key&) = default;
  };
  std::optional<Key> key_;
  std::vector<Stroke> strokes_;
};

}  // namespace orvane::map
