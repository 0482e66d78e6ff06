#include "root/startup/install_user_data_lists.h"

#include "map/state/home_map_controller.h"
#include "user_data/lists/ports.h"

namespace orvane::root {
namespace {

const map::HomeMapCamera& camera() { return map::HomeMapController::instance().camera(); }

}  // namespace

void installListMapServices() {
  user_data::listMapServicesPort.fill({
      .cameraTarget = [] { return camera().currentCameraTarget(); },
      .cameraZoom = [] { return camera().currentCameraZoom(); },
      .pendingTarget =
          []() -> std::optional<common::GeoPoint> {
            const auto pending = camera().pendingCamera();
            return pending ? std::optional(pending->target) : std::nullopt;
          },
      .pendingZoom =
          []() -> std::optional<double> {
            const auto pending = camera().pendingCamera();
            return pending ? std::optional(pending->zoom) : std::nullopt;
          },
  });
}

}  // namespace orvane::root
