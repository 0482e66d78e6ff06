#pragma once

#include <optional>

#include "common/geo/geo_point.h"
#include "common/geo/web_mercator.h"

namespace orvane::planning {

// The home map view as the ephemeris page moves it: its size in logical
// pixels (from the page hooks; none while no map is shown), where a point
// shows in it, and which point lies under a view offset.
struct MapViewSize {
  double width = 0;
  double height = 0;
};
std::optional<MapViewSize> homeMapViewSize();

// The view offset (origin top left) of a point, from the map camera when it
// is known, else from the attached view's own conversion; none without either.
std::optional<common::PlanePoint> screenOffsetOf(const common::GeoPoint& point, MapViewSize viewSize);

// The point under a view offset of an upright, untilted camera; none without
// a camera or with a tilted one.
std::optional<common::GeoPoint> pointAtViewOffset(common::PlanePoint offset, MapViewSize viewSize);

// The height of the map hidden by the sheet that covers its bottom, pixels.
double coveredMapHeight();

// Moves the map, when the point lies outside the part above the covering
// sheet, so that it comes to where the camera pin is (when the pin shows in
// that part) or to the middle of that part. Without a screen position for
// the point the map simply moves to it.
void keepPointInView(const common::GeoPoint& point, std::optional<MapViewSize> viewSize,
                     std::optional<common::GeoPoint> cameraPin);

}  // namespace orvane::planning
