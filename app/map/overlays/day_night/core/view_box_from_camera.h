#pragma once

#include <optional>

#include "common/geo/geo_point.h"
#include "map/overlays/day_night/core/map_view_box.h"

namespace orvane::map {

// What the day-night layer knows of the map camera.
struct DayNightCamera {
  std::optional<common::GeoPoint> target{};
  std::optional<double> zoom{};  // Web Mercator zoom of 256-pixel tiles
  double width = 0;              // map size, logical pixels
  double height = 0;
  double tilt = 0;     // degrees
  double bearing = 0;  // degrees
};

// The box of a Web Mercator view around the camera target: with `rotated`,
// the extent of the turned view (doubled when tilted more than 1 degree);
// otherwise twice the longest side on each side of the centre. None without
// a target or zoom, for a size that is not positive or finite, a tilt above
// 30 degrees, or a box wider than 0.45 of the world on either half-axis.
std::optional<MapViewBox> viewBoxFromCamera(const DayNightCamera& camera, bool rotated);

// The padded box to cover, kept (cached) while the new box shrunk by a
// quarter of its span on every side lies inside the cached one (up to a
// whole-world shift) and the view has not been zoomed in more than twice.
// Otherwise the new box, which also becomes the cache (none included).
std::optional<MapViewBox> paddedBoxWithHysteresis(std::optional<MapViewBox>& cached,
                                                  const std::optional<MapViewBox>& fresh);

}  // namespace orvane::map
