/*
 * Changes a map's zoom while keeping a point of interest still on the screen, when there is one in
 * view. zoomMapBy turns a step into an absolute zoom and passes it to zoomMapTo, which picks one
 * of three ways to move the map according to what the map knows and can do. The remaining
 * functions are plain arithmetic on Web Mercator fractions.
 */
#include "home/map_zoom/core/map_zoom_step.h"

#include <cmath>
#include <numbers>

namespace orvane::home {

namespace {

// Zooms closer than this are the same zoom (rounding of repeated steps).
constexpr double kSameZoom = 0.000001;

}  // namespace

void zoomMapBy(ZoomableMap& map, double delta) {
  const std::optional<double> zoom = map.currentCameraZoom();
  // A step needs a zoom to start from; without one nothing happens.
  if (!zoom) return;
  zoomMapTo(map, map.clampZoomForEngine(*zoom + delta));
}

void zoomMapTo(ZoomableMap& map, double zoom) {
  const std::optional<double> current = map.currentCameraZoom();
  const std::optional<common::GeoPoint> target = map.currentCameraTarget();
  // Clamped before the comparison, so a request beyond the limit does nothing on a map that is
  // already at it.
  zoom = map.clampZoomForEngine(zoom);
  if (current && std::abs(zoom - *current) < kSameZoom) return;
  // Without both a zoom and a target the focus cannot be placed on the screen, so the zoom is set
  // alone.
  if (!current || !target) {
    map.setCameraZoom(zoom, true);
    return;
  }
  const common::PlanePoint centre = common::webMercatorFraction(*target);
  const std::optional<common::PlanePoint> focus =
      visibleFocusPoint(map.focusCandidate(), centre, *current, map.viewSize());
  // Such an engine holds the point still by itself and gets an empty point when no focus is in
  // view. For the others the new centre is computed below.
  if (map.engineZoomsAboutPoint()) {
    std::optional<common::GeoPoint> point;
    if (focus) point = geoPointFromMercatorFraction(focus->x, focus->y);
    map.zoomAroundPoint(point, true, zoom);
    return;
  }
  std::optional<common::GeoPoint> newTarget;
  if (focus) {
    const common::PlanePoint moved = centreKeepingFocus(*focus, centre, *current, zoom);
    newTarget = geoPointFromMercatorFraction(moved.x, moved.y);
  }
  map.moveCamera(zoom, newTarget, true);
}

std::optional<common::PlanePoint> visibleFocusPoint(std::optional<common::PlanePoint> candidate,
                                                    common::PlanePoint centreFraction, double zoom,
                                                    common::PlanePoint viewSize) {
  if (!candidate) return std::nullopt;
  const double worldSize = 256.0 * std::exp2(zoom);
  const double dx = std::abs(candidate->x - centreFraction.x) * worldSize;
  const double dy = std::abs(candidate->y - centreFraction.y) * worldSize;
  // A focus exactly on the edge still counts as visible. At zoom 2 the world is 1024 pixels wide,
  // so in a view 800 wide the focus may lie up to 400 / 1024, about 0.39, from the centre.
  if (dx > viewSize.x / 2 || dy > viewSize.y / 2) return std::nullopt;
  return candidate;
}

common::PlanePoint centreKeepingFocus(common::PlanePoint focus, common::PlanePoint centre, double fromZoom,
                                      double toZoom) {
  // Each zoom level doubles the pixels per fraction, so the distance to the focus must halve to
  // look the same. One level in, with focus 0.5 and centre 0.6, s is 0.5 and the new centre 0.55.
  const double s = std::exp2(fromZoom - toZoom);
  return {focus.x + (centre.x - focus.x) * s, focus.y + (centre.y - focus.y) * s};
}

common::GeoPoint geoPointFromMercatorFraction(double x, double y) {
  constexpr double pi = std::numbers::pi;
  // The inverse Web Mercator projection, with y counted from the north: 0.5 gives the equator and
  // 0 about 85.05 degrees north.
  const double latitude = (2 * std::atan(std::exp((1 - 2 * y) * pi)) - pi / 2) * 180 / pi;
  return {latitude, 360 * x - 180};
}

}  // namespace orvane::home
