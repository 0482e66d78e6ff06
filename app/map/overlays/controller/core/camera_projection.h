#pragma once

#include <optional>

#include "common/geo/geo_point.h"
#include "common/geo/web_mercator.h"

namespace orvane::map {

// A map camera as the overlays see it between engine callbacks: what lies at
// the centre of the view, at which zoom, turned by which bearing and tipped
// by which tilt (degrees).
struct CameraModel {
  common::GeoPoint target{};
  double zoom = 0;
  double bearing = 0;
  double tilt = 0;
};

// World size in logical pixels at a zoom: 256 x 2^zoom, exact for zooms 0..3.
double worldSizeAtZoom(double zoom);

// The screen offset (logical pixels, origin top left of a view of
// `viewWidth` x `viewHeight`) of a point seen by `camera`: the nearest copy of
// the world, turned by the bearing, and with a tilt of 0.001 degree or more
// drawn in perspective (vertical half angle with tangent 1/3). None when the
// absolute tilt is `maxTilt` or more or the point lies behind the camera.
std::optional<common::PlanePoint> projectOnCamera(const common::GeoPoint& point, const CameraModel& camera,
                                                  double viewWidth, double viewHeight, double maxTilt = 1);

// True when two points lie at most `radius` world pixels apart at `zoom`.
bool withinWorldPixels(const common::GeoPoint& a, const common::GeoPoint& b, double zoom, double radius);

}  // namespace orvane::map
