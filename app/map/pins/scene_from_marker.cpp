/*
 * Turns an online marker into the scene: the pin is placed first, then the scene height is stored,
 * and last the target elevation is applied for that same pin placement.
 */
#include "map/pins/scene_from_marker.h"

#include <algorithm>

#include "map/pins/home_map_pin_settings.h"
#include "map/pins/home_map_pins.h"

namespace orvane::map {

QCoro::Task<> placeSceneFromMarker(bool absolute, std::optional<double> heightM, std::string title,
                                   common::GeoPoint point, double elevationM) {
  // The title is copied here because it is moved into the target further down.
  placeHomeMapPin(HomeMapPinKind::scene, point, {.sceneLabel = title});
  const double height = std::clamp(heightM.value_or(0.0), 0.0, kMaxMarkerSceneHeightM);
  // Either value is enough: no height with an elevation of 120 stores a height of 0 and still
  // applies the 120.
  if (!(height > 0 || elevationM > 0)) co_return;
  HomeMapPinSettings& settings = homeMapPinSettings();
  // The pin's generation before the store: a later move drops the target.
  const int generation = settings.sceneElevationGeneration();
  co_await settings.saveSceneHeight(height);
  SceneTargetElevation target{.title = std::move(title), .point = point, .heightAboveGroundM = height};
  if (absolute) {
    target.groundElevationM = elevationM;
  } else {
    target.groundOffsetM = elevationM;
  }
  co_await settings.applySceneTargetElevation(generation, point, std::move(target));
}

}  // namespace orvane::map
