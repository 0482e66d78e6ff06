#include "common/context/map_start_centre.h"

#include <cmath>
#include <stdexcept>
#include <utility>

#include "common/context/planning_context.h"
#include "common/context/planning_place.h"
#include "common/context/ports.h"

namespace orvane::common::inline context {

namespace {

constexpr double kPlaceholderRadius = 1;             // degrees around (0, 0)
constexpr double kDefaultPlaceTolerance = 0.001;     // degrees
constexpr GeoPoint kFallbackCentre{39.9042, 116.4074};

template <typename Service>
const Service& requireService(const Service& service, const char* what) {
  if (!service) throw std::logic_error(std::string("The map start service is not installed: ") + what);
  return service;
}

bool isUsable(const std::optional<GeoPoint>& point) {
  return isValidLatLng(point) && !(point->latitude == 0 && point->longitude == 0);
}

std::optional<GeoPoint> knownDevicePosition(const LocationService& service) {
  if (service.deviceLatitude == 0 && service.deviceLongitude == 0) return std::nullopt;
  return GeoPoint{service.deviceLatitude, service.deviceLongitude};
}

}  // namespace

bool isPlaceholderPoint(const GeoPoint& point) {
  if (std::abs(point.latitude) < kPlaceholderRadius && std::abs(point.longitude) < kPlaceholderRadius) return true;
  for (const GeoPoint& place : requireService(mapStartServicesPort.get().defaultPlaces, "defaultPlaces")()) {
    if (std::abs(point.latitude - place.latitude) <= kDefaultPlaceTolerance &&
        std::abs(point.longitude - place.longitude) <= kDefaultPlaceTolerance) {
      return true;
    }
  }
  return false;
}

GeoPoint initialMapCentre(const LocationService& service) {
  const std::optional<GeoPoint>& place = PlanningContext::instance().place().value();
  if (place && !isPlaceholderPoint(*place)) return *place;
  if (const std::optional<GeoPoint> device = knownDevicePosition(service)) return *device;
  return requireService(mapStartServicesPort.get().deviceLatLngOrDemo, "deviceLatLngOrDemo")();
}

GeoPoint mapFallbackCentre(MapViewStartState& viewState, const LocationService& service) {
  const std::optional<GeoPoint> pending =
      requireService(mapStartServicesPort.get().pendingCameraTarget, "pendingCameraTarget")();
  if (isUsable(pending)) {
    viewState.centreFromPendingCamera = true;
    return *pending;
  }
  const std::optional<GeoPoint>& place = PlanningContext::instance().place().value();
  if (isUsable(place)) return *place;
  if (const std::optional<GeoPoint> device = knownDevicePosition(service)) return *device;
  return kFallbackCentre;
}

void syncDeviceMarker(MapDeviceMarker& marker, const LocationService& service) {
  if (!marker.isReady || !marker.isReady()) return;
  const std::optional<GeoPoint> device = knownDevicePosition(service);
  if (!device) return;
  if (marker.lastShown && marker.lastShown->latitude == device->latitude &&
      marker.lastShown->longitude == device->longitude) {
    return;
  }
  marker.lastShown = device;
  requireService(marker.showDevicePosition, "showDevicePosition")(*device);
}

}  // namespace orvane::common::context
