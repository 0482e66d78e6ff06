#include "common/terrain/camera_pin_ground_state.h"

namespace orvane::common::inline terrain {

CameraPinGroundState& CameraPinGroundState::instance() {
  static CameraPinGroundState state;
  return state;
}

}  // namespace orvane::common::terrain
