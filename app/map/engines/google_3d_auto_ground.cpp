/*
 * Publishes the flag and stores it before starting the detached ground resolution, so that the
 * resolution begins with the new choice in place.
 */
#include "map/engines/google_3d_auto_ground.h"

#include "common/terrain/three_d_tiles_ground.h"
#include "platform/core/async.h"
#include "platform/core/preferences.h"
#include "user_data/camera_elevation/camera_ground_resolution.h"

namespace orvane::map {

void setGoogle3dAutoGround(bool on) {
  common::terrain::threeDTilesAutoGroundSetting().setValue(on);
  platform::Preferences::instance().setBool("g3d_auto_ground", on);
  platform::runDetached(user_data::resolveCameraGround(true));
}

}  // namespace orvane::map
