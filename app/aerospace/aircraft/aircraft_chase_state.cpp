/*
 * Lends the home map to the aircraft chase view and takes it back. Entering stores the camera, sky
 * overlay switch and map type in the view's state object before changing them, and leaving
 * restores them from there, so each enter needs its leave with the same object. Shared notifiers
 * tell the rest of the app that a chase view is open.
 */
#include "aerospace/aircraft/aircraft_chase_state.h"

#include "aerospace/aircraft/aircraft_chase_point.h"
#include "map/state/home_map_camera.h"
#include "map/state/home_map_items.h"
#include "map/state/home_map_layer_flags.h"
#include "map/surface/home_map_choices.h"

namespace orvane::aerospace {
namespace {

constexpr const char* kChaseOverlayOwner = "aircraft_chase";

void rebuildOf(const AircraftChaseState& view) {
  if (view.rebuild) view.rebuild();
}

}  // namespace

platform::ValueNotifier<map::HomeMapType>& chaseMapType() {
  static platform::ValueNotifier<map::HomeMapType> type{map::HomeMapType::hybrid};
  return type;
}

platform::ValueNotifier<bool>& aircraftLayerDismissed() {
  static platform::ValueNotifier<bool> dismissed{false};
  return dismissed;
}

platform::ValueNotifier<int>& openChaseViewCount() {
  static platform::ValueNotifier<int> count{0};
  return count;
}

platform::ValueNotifier<bool>& chaseViewOpen() {
  static platform::ValueNotifier<bool> open{false};
  return open;
}

void countChaseViewOpen() {
  // Opening a chase view overrides an earlier dismissal of the live aircraft layer.
  aircraftLayerDismissed().setValue(false);
  openChaseViewCount().setValue(openChaseViewCount().value() + 1);
}

void countChaseViewClosed() {
  if (openChaseViewCount().value() > 0) openChaseViewCount().setValue(openChaseViewCount().value() - 1);
}

void enterAircraftChaseView(AircraftChaseState& view) {
  map::homeMapCamera().rememberCamera(std::nullopt, std::nullopt);
  view.savedCamera = map::homeMapCamera().pendingCamera();

  platform::ValueNotifier<bool>& skySwitch = map::homeMapLayerFlags().homeSkyOverlaysSwitch;
  view.keptSkyOverlaysSwitch = skySwitch.value();
  skySwitch.setValue(false);
  platform::ValueNotifier<map::HomeMapType>& mapType = map::homeMapTypeChoice();
  view.keptMapType = mapType.value();
  mapType.setValue(chaseMapType().value());

  // The listeners hold a reference to the view's state, so the object must neither move nor be
  // destroyed before leaveAircraftChaseView() drops them.
  view.mapTypeListener = chaseMapType().addListener([&view] {
    map::homeMapTypeChoice().setValue(chaseMapType().value());
    rebuildOf(view);
  });

  countChaseViewOpen();
  chaseViewOpen().setValue(true);

  view.listeners.push_back(aircraftChasePoint().addListener([&view] { rebuildOf(view); }));
  view.listeners.push_back(map::homeMapCamera().cameraMoveRevisionChanges().addListener([&view] { rebuildOf(view); }));
}

void leaveAircraftChaseView(AircraftChaseState& view) {
  chaseViewOpen().setValue(false);
  // Dropped before the old map type is restored, so a later change of the chase type no longer
  // reaches the home map.
  view.mapTypeListener = {};

  // The sky switch is given back even when the view keeps the map as it is; only type and camera
  // depend on that flag.
  if (view.keptSkyOverlaysSwitch) map::homeMapLayerFlags().homeSkyOverlaysSwitch.setValue(*view.keptSkyOverlaysSwitch);
  if (!view.keepsMapAsItIs && view.keptMapType) map::homeMapTypeChoice().setValue(*view.keptMapType);

  countChaseViewClosed();

  view.listeners.clear();
  map::homeMapItems().removeOverlayShapes(kChaseOverlayOwner);

  if (!view.keepsMapAsItIs && view.savedCamera) {
    const map::HomeMapCamera::PendingCamera& saved = *view.savedCamera;
    map::homeMapCamera().moveCamera(
        {.target = saved.target, .zoom = saved.zoom, .animate = false, .bearing = saved.bearing, .tilt = saved.tilt});
  }
}

}  // namespace orvane::aerospace
