/*
 * Creates the shared camera on the first call and never deletes it, so its destructor does not run
 * at exit.
 */
#include "home/callbacks/sky_view_camera.h"

namespace orvane::home {

SkyViewCamera& SkyViewCamera::instance() {
  static auto* camera = new SkyViewCamera();
  return *camera;
}

}  // namespace orvane::home
