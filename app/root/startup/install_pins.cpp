#include "root/startup/install_pins.h"

#include "map/pins/camera_height_state.h"
#include "map/pins/camera_pin_setters.h"
#include "map/pins/home_map_pins.h"
#include "map/pins/pin_marker.h"
#include "user_data/home_map_camera/home_map_camera_helpers.h"
#include "user_data/home_map_camera/ports.h"
#include "user_data/plans/ports.h"

namespace orvane::root {

void installPinPorts() {
  user_data::HomeMapCameraPort camera =
      user_data::homeMapCameraPort.filled() ? user_data::homeMapCameraPort.get() : user_data::HomeMapCameraPort{};
  camera.refreshPinMarker = map::refreshPinMarker;
  user_data::homeMapCameraPort.fill(std::move(camera));
  map::startPinMarkers();

  user_data::PlanOpeningPort plans =
      user_data::planOpeningPort.filled() ? user_data::planOpeningPort.get() : user_data::PlanOpeningPort{};
  // A plan brings its own camera height, set right after its pins.
  plans.placeHomeMapPin = [](common::HomeMapPinKind kind, std::optional<common::GeoPoint> point) -> QCoro::Task<> {
    map::placeHomeMapPin(kind, point, {.keepCameraHeight = true});
    co_return;
  };
  plans.aimCameraAtScene = [] { user_data::aimCameraAtScene(); };
  plans.setCameraHeight = [](double heightM, double surfaceHeightM) { map::setCameraHeight(heightM, surfaceHeightM); };
  plans.saveSceneHeight = [](double heightM) { map::saveSceneHeight(heightM); };
  plans.setCameraGroundElevation = map::setCameraGroundElevation;
  plans.setSceneGroundElevation = map::setSceneGroundElevation;
  user_data::planOpeningPort.fill(std::move(plans));
}

}  // namespace orvane::root
