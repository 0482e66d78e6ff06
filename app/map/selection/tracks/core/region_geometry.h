#pragma once

#include <optional>
#include <vector>

#include "common/geo/geo_box.h"
#include "common/geo/geo_point.h"
#include "map/overlays/core/map_shapes.h"

namespace orvane::map {

// The polygons of a region track with the part of them one map view draws.
// The view's polygons are cut to 1536 pixels around the centre and thinned to
// 0.75 pixel; they are worked out again only when the whole zoom level
// changes or the centre moves more than 512 pixels.
class RegionGeometry {
 public:
  explicit RegionGeometry(std::vector<MapPolygon> polygons);

  const std::vector<MapPolygon>& polygons() const { return polygons_; }
  // The box of every outer ring; none without points.
  const std::optional<common::GeoBox>& overallBox() const { return box_; }

  // The polygons for a view at `centre` and `zoom`; without either, the zoom
  // that fits the whole region around its middle.
  const std::vector<MapPolygon>& polygonsForView(std::optional<common::GeoPoint> centre, std::optional<double> zoom);

 private:
  std::vector<MapPolygon> polygons_;
  std::optional<common::GeoBox> box_;
  std::optional<int> cachedZoom_;
  common::GeoPoint cachedCentre_{};
  std::vector<MapPolygon> shown_;
};

// Metres per screen pixel at whole zoom `zoom` and `latitude` (clamped to ±85).
double metresPerPixelAt(int zoom, double latitude);

// The box `metres` each way around `centre`; none when it would cross a pole
// or the antimeridian.
std::optional<common::GeoBox> boxAround(const common::GeoPoint& centre, double metres);

}  // namespace orvane::map
