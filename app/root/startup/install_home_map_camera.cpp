#include "root/startup/install_home_map_camera.h"

#include <QWidget>

#include "platform/ui/platform_view.h"
#include "platform/core/async.h"
#include "user_data/camera_elevation/camera_ground_resolution.h"
#include "user_data/home_map_camera/ports.h"

namespace orvane::root {

void installHomeMapCameraPorts() {
  // The ratio and the ground resolution are the root's to give; the pin
  // markers and the marker-layer switches belong to the home map.
  user_data::homeMapCameraPort.fill({
      .resolveCameraGround = [] { platform::runDetached(user_data::resolveCameraGround()); },
      .mainViewPixelRatio = []() -> std::optional<double> {
        const QWidget* view = platform::ui::defaultView();
        if (view == nullptr) return std::nullopt;
        return view->devicePixelRatioF();
      },
  });
}

}  // namespace orvane::root
