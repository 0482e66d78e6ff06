/*
 * Decides which place stands for the camera by falling through candidates from the most specific
 * to a default city. The later candidates come in as callbacks, so they are evaluated just when
 * the earlier ones fail.
 */
#include "viewfinder/scene_loading/core/camera_location_rules.h"

#include <cmath>

namespace orvane::viewfinder {
namespace {

constexpr common::GeoPoint kMainlandChinaPlace{39.9042, 116.4074};
constexpr double kNullIslandDegrees = 1.0;

}  // namespace

std::optional<common::GeoPoint> validPointOrNothing(const std::optional<common::GeoPoint>& point) {
  return common::isValidLatLng(point) ? point : std::nullopt;
}

bool isUsablePlace(const std::optional<common::GeoPoint>& point) {
  if (!common::isValidLatLng(point)) return false;
  // Both coordinates must be small: (0.5, 0.5) counts as unset, (0.5, 30) is usable.
  return !(std::abs(point->latitude) < kNullIslandDegrees && std::abs(point->longitude) < kNullIslandDegrees);
}

std::optional<common::GeoPoint> chooseCameraLocation(
    const CameraLocationInputs& inputs, const std::function<std::optional<common::GeoPoint>()>& sceneLocation) {
  // The branches choose by mode and presence, and validity is tested once at the end. An invalid
  // drag point therefore leads straight to `sceneLocation`, without trying the pin or the page's
  // point.
  std::optional<common::GeoPoint> chosen;
  if (inputs.dragCameraPoint) {
    chosen = inputs.dragCameraPoint;
  } else if (inputs.aerialMode) {
    chosen = inputs.cameraPin ? inputs.cameraPin : inputs.cameraPoint;
  } else if (inputs.streetViewShown && inputs.streetViewPlace) {
    chosen = inputs.streetViewPlace;
  } else {
    chosen = inputs.cameraPoint;
  }
  return common::isValidLatLng(chosen) ? chosen : sceneLocation();
}

std::optional<common::GeoPoint> sceneLocationOf(const std::optional<common::GeoPoint>& cameraPin,
                                                const std::function<std::optional<common::GeoPoint>()>& fallback) {
  return common::isValidLatLng(cameraPin) ? cameraPin : fallback();
}

std::optional<common::GeoPoint> fallbackLocationOf(const std::optional<common::GeoPoint>& mapTarget,
                                                   const std::optional<common::GeoPoint>& locationServicePoint,
                                                   const std::function<common::GeoPoint()>& defaultPlace) {
  // An absent target ends the search, even if the location service has a point; a present but
  // unusable one lets it go on.
  if (!mapTarget) return std::nullopt;
  if (isUsablePlace(mapTarget)) return mapTarget;
  if (isUsablePlace(locationServicePoint)) return locationServicePoint;
  return defaultPlace();
}

common::GeoPoint defaultPlaceOf(bool mainlandChina, const DefaultCity& city) {
  return mainlandChina ? kMainlandChinaPlace : common::GeoPoint{city.latitude, city.longitude};
}

}  // namespace orvane::viewfinder
