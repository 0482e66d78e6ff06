/*
 * Small operations on the placed pins: rebuild both markers, find where a pin's menu opens, and
 * centre the map on a pin.
 */
#include "map/pins/pin_shortcuts.h"

#include "map/pins/home_map_pins.h"
#include "map/pins/pin_marker.h"
#include "map/state/home_map_camera.h"

namespace orvane::map {

void refreshBothPinMarkers() {
  refreshPinMarker(HomeMapPinKind::camera);
  refreshPinMarker(HomeMapPinKind::scene);
}

QCoro::Task<std::optional<QRectF>> pinMenuAnchor(HomeMapPinKind kind) {
  const std::optional<common::GeoPoint> point = pinLocationNotifier(kind).value();
  if (!point) co_return std::nullopt;
  const std::optional<common::PlanePoint> screen = co_await homeMapCamera().screenPointForLatLng(*point);
  if (!screen) co_return std::nullopt;
  // Centred on the point horizontally: a pin at (100, 200) gives x from 84 to 116 and y from 219
  // to 251.
  co_return QRectF(screen->x - 16, screen->y + 19, 32, 32);
}

void centreMapOnPin(HomeMapPinKind kind) {
  const std::optional<common::GeoPoint> point = pinLocationNotifier(kind).value();
  if (!point) return;
  homeMapCamera().moveCamera({.target = point, .animate = true});
}

}  // namespace orvane::map
