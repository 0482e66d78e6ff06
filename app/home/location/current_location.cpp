/*
 * Brings the device's own position back into use and then centres the home map on it. The
 * selection is cleared first, the locate is awaited, and only then are the coordinates read from
 * the service, since locating may change them.
 */
#include "home/location/current_location.h"

#include <QWidget>
#include <algorithm>
#include <utility>

#include "common/context/location_service.h"
#include "map/selection/home_selection.h"
#include "map/state/home_map_camera.h"

namespace orvane::home {

QCoro::Task<> relocateDevice(common::LocationService& service, const QObject* context) {
  common::clearManualDeviceLocation();
  QCoro::Task<> locating = common::locateDevice(service, context);
  co_await std::move(locating);
}

QCoro::Task<> goToCurrentLocation(const QWidget* context) {
  map::clearHomeSelection();
  common::LocationService& service = common::LocationService::instance();
  QCoro::Task<> relocating = relocateDevice(service, context);
  co_await std::move(relocating);
  const double latitude = service.deviceLatitude;
  const double longitude = service.deviceLongitude;
  if (latitude == 0 && longitude == 0) co_return;
  // An unknown zoom counts as 19. So zoom 12 becomes 19, while 20.5 stays 20.5.
  const double zoom = std::max(map::homeMapCamera().currentCameraZoom().value_or(kCurrentLocationZoom), kCurrentLocationZoom);
  map::homeMapCamera().moveCamera({.target = common::GeoPoint{latitude, longitude}, .zoom = zoom});
}

}  // namespace orvane::home
