#include "root/startup/install_home_map_camera.h"

#include <QWidget>

#include "platform/ui/platform_view.h"
#include "user_data/home_map_camera/ports.h"

namespace orvane::root {

void installHomeMapCameraPorts() {
  // Only the ratio is the root's to give; the pin markers, the marker-layer
  // switches and the ground resolution belong to the home map.
  user_data::homeMapCameraPort.fill({
      .mainViewPixelRatio = []() -> std::optional<double> {
        const QWidget* view = platform::ui::defaultView();
        if (view == nullptr) return std::nullopt;
        return view->devicePixelRatioF();
      },
  });
}

}  // namespace orvane::root
