/*
 * Keeps planning state in step with the location service: on its notices the sky brightness goes
 * to the skyglow layer and, while following is on, the device's position becomes the planning
 * location.
 */
#include "root/startup/planning_listeners.h"

#include "common/context/follow_device_place.h"
#include "common/context/location_service.h"
#include "common/context/planning_context.h"
#include "planning/skyglow/skyglow_layer_state.h"

namespace orvane::root {

void syncSkyBrightness(const common::LocationService& service, planning::SkyglowLayerState& layer) {
  if (service.skyBrightness == layer.brightness.value()) return;
  layer.brightness.setValue(service.skyBrightness);
  // The revision rises, say from 4 to 5, only when the layer has data.
  if (layer.data) layer.revision.setValue(layer.revision.value() + 1);
}

void followDeviceLocation(const common::LocationService& service) {
  if (!common::followDevicePlaceFlag().value()) return;
  // Only a position with both values zero is refused; one on the equator, such as 0, 32.5, passes.
  if (service.deviceLatitude == 0 && service.deviceLongitude == 0) return;
  if (service.locating || service.locationFailed) return;
  common::setPlanningLocation({service.deviceLatitude, service.deviceLongitude});
}

void installPlanningListeners() {
  // A second call would otherwise register both listeners again.
  static bool installed = false;
  if (installed) return;
  installed = true;
  auto& location = common::LocationService::instance();
  auto& skyglow = planning::SkyglowLayerState::instance();
  // Syncs once directly, as the listeners hear only later changes.
  syncSkyBrightness(location, skyglow);
  location.addListener([&location, &skyglow] { syncSkyBrightness(location, skyglow); }).release();
  location.addListener([&location] { followDeviceLocation(location); }).release();
}

}  // namespace orvane::root
