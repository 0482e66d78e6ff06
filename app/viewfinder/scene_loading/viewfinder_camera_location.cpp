/*
 * Gathers what the app currently knows (time zone, locales, home map camera and pin, location
 * service) and hands it to the rule functions that choose a place. The fallbacks are passed as
 * function pointers, chained from sceneLocation through fallbackLocation to deviceLatLngOrDemo, so
 * a rule can ask for the next source when it needs it.
 */
#include "viewfinder/scene_loading/viewfinder_camera_location.h"

#include <string>
#include <vector>

#include "common/context/location_service.h"
#include "map/pins/home_map_pins.h"
#include "map/state/home_map_camera.h"
#include "map/surface/map_region_context.h"

namespace orvane::viewfinder {

DefaultCity defaultCity() {
  const std::optional<std::string>& zone = map::deviceTimeZoneName();
  const std::vector<std::string>& locales = map::preferredLocaleNames();
  // front() on an empty list is undefined, so no locale becomes an empty view.
  return viewfinder::defaultCity(zone ? std::optional<std::string_view>(*zone) : std::nullopt,
                                 localeCodesOf(locales.empty() ? std::string_view{} : locales.front()));
}

common::GeoPoint deviceLatLngOrDemo() { return defaultPlaceOf(map::deviceInMainlandChina(), defaultCity()); }

std::optional<common::GeoPoint> fallbackLocation() {
  const common::LocationService& service = common::LocationService::instance();
  return fallbackLocationOf(map::homeMapCamera().currentCameraTarget(),
                            common::GeoPoint{service.deviceLatitude, service.deviceLongitude}, &deviceLatLngOrDemo);
}

std::optional<common::GeoPoint> sceneLocation() {
  return sceneLocationOf(map::cameraPinLocation().value(), &fallbackLocation);
}

std::optional<common::GeoPoint> viewfinderCameraLocation(CameraLocationInputs page) {
  // Replaces whatever pin the caller set; `page` is a copy.
  page.cameraPin = map::cameraPinLocation().value();
  return chooseCameraLocation(page, &sceneLocation);
}

}  // namespace orvane::viewfinder
