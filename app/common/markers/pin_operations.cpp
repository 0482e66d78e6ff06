#include "common/markers/pin_operations.h"

#include "common/geo/camera_scene_pins.h"
#include "common/geo/geodesy.h"
#include "common/geo/web_mercator.h"
#include "common/l10n/view_message.h"
#include "common/markers/ports.h"

namespace orvane::common::inline markers {

namespace {

constexpr double kPinTapRadiusSquared = 28.0 * 28.0;
constexpr double kRecentreDistance = 2.0;

// The service, or PinServiceUnavailable naming it.
template <typename F>
const F& need(const F& service, const char* name) {
  if (!service) throw PinServiceUnavailable(name);
  return service;
}

}  // namespace

void dropPinAt(HomeMapPin pin, const std::optional<GeoPoint>& current, const GeoPoint& to) {
  if (current && !pinDropMoves(*current, to)) return;
  need(pinMapServicesPort.get().placePin, "placePin")(pin, to);
}

void selectTappedPoint(const GeoPoint& point, const std::optional<GeoPoint>& scenePin) {
  // Desktop pointers give no selection haptic, so the tap goes straight to the selection.
  const auto& services = pinMapServicesPort.get();
  if (scenePin) {
    if (const auto zoom = need(services.currentZoom, "currentZoom")()) {
      const double dx = lngToWorldPixelX(point.longitude, *zoom) - lngToWorldPixelX(scenePin->longitude, *zoom);
      const double dy = latToWorldPixelY(point.latitude, *zoom) - latToWorldPixelY(scenePin->latitude, *zoom);
      if (dx * dx + dy * dy <= kPinTapRadiusSquared) {
        need(services.selectPin, "selectPin")(HomeMapPin::scene);
        return;
      }
    }
  }
  need(services.selectMapLocation, "selectMapLocation")(point);
}

void followSelectedLocation(const GeoPoint& devicePoint, FollowedLocation& followed) {
  const auto& services = pinMapServicesPort.get();
  if (followed.selected && followed.followsDevice) need(services.publishLiveLocation, "publishLiveLocation")(devicePoint);
  if (followed.recentredAt && distanceBetween(*followed.recentredAt, devicePoint) < kRecentreDistance) return;
  followed.recentredAt = devicePoint;
  need(services.moveCameraTo, "moveCameraTo")(devicePoint);
}

std::vector<DistanceRow> distanceRowsFrom(const QObject* context, const GeoPoint& point, const PinPlaces& places,
                                          bool includeDevice) {
  std::vector<DistanceRow> rows;
  const auto add = [&](const std::optional<GeoPoint>& target, std::string_view key, std::string icon) {
    if (target) rows.push_back({viewMessage(context, key), point, std::move(icon), *target});
  };
  add(places.camera, "text_camera", "photo_camera");
  add(places.scene, "hmsel_scene", "landscape");
  if (includeDevice) add(places.device, "hmsel_current", "my_location");
  add(places.mapCentre, "hmsel_center", "adjust");
  return rows;
}

}  // namespace orvane::common::markers
