#include "root/home_callbacks/sky_view_camera.h"

namespace orvane::root {

SkyViewCamera& SkyViewCamera::instance() {
  static auto* camera = new SkyViewCamera();
  return *camera;
}

}  // namespace orvane::root
