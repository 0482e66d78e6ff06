#pragma once

#include <vector>

#include "map/overlays/core/map_shapes.h"

namespace orvane::planning {

// The map shapes of one eclipse path, published under the overlay owner
// "eclipse_kml": the lines and areas read from its file, or the contact
// curves computed for a lunar eclipse.
struct EclipseOverlayShapes {
  std::vector<map::MapPolyline> polylines{};
  std::vector<map::MapPolygon> polygons{};

  bool empty() const { return polylines.empty() && polygons.empty(); }
  friend bool operator==(const EclipseOverlayShapes&, const EclipseOverlayShapes&) = default;
};

}  // namespace orvane::planning
